#pragma once

#include <string_view>
#include <vector>

namespace zynt::layout {

// One type of file a file dialog offers: its name and its pattern ("*.zy").
struct FileType {
    std::string_view name;
    std::string_view pattern;
};

// A filter written "name|pattern|name|pattern…", as kProgramFileFilter is, as
// its types; a name without a pattern is left out.
inline std::vector<FileType> FileTypes(std::string_view filter) {
    std::vector<FileType> types;
    std::vector<std::string_view> parts;
    for (std::size_t at = 0;;) {
        const std::size_t bar = filter.find('|', at);
        parts.push_back(filter.substr(at, bar == std::string_view::npos ? bar : bar - at));
        if (bar == std::string_view::npos) break;
        at = bar + 1;
    }
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) types.push_back({parts[i], parts[i + 1]});
    return types;
}

}  // namespace zynt::layout
