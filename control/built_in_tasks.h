#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zynt {

// A task of the course pack, compiled in: its folder's name and its cases
// file (statement, tick target, cases), never its reference solution.
struct BuiltInTask {
    std::string_view name;  // "01_relay"
    std::string_view cases;
};

// In the course's order.
std::span<const BuiltInTask> BuiltInTasks();

// What a list of tasks calls one: the first sentence of its statement
// ("Эстафета"), else its name.
std::string TaskTitle(const BuiltInTask& task);

}  // namespace zynt
