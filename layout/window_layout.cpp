#include "window_layout.h"

#include <algorithm>

namespace zynt::layout {

const Row* FindRow(const WindowLayout& layout, std::string_view name) {
    const auto found = std::ranges::find(layout.rows, name, &Row::name);
    return found == layout.rows.end() ? nullptr : &*found;
}

std::vector<const Row*> TabOrder(const WindowLayout& layout) {
    std::vector<const Row*> stops;
    for (const Row& row : layout.rows) {
        if (row.tabOrder >= 0) stops.push_back(&row);
    }
    std::ranges::sort(stops, {}, &Row::tabOrder);
    return stops;
}

}  // namespace zynt::layout
