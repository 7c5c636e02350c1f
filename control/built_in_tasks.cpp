#include "built_in_tasks.h"

#include "cases_file.h"

namespace zynt {

std::string TaskTitle(const BuiltInTask& task) {
    const CasesFile file = ParseCases(task.cases, false);
    if (file.statement.empty()) return std::string(task.name);
    const std::string& first = file.statement.front();
    const std::size_t start = first.find_first_not_of(' ');
    const std::size_t end = first.find('.');
    if (start == std::string::npos || end == start) return std::string(task.name);
    return first.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace zynt
