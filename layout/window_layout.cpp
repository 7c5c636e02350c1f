#include "window_layout.h"

#include <algorithm>

namespace zynt::layout {

// Classic algorithms: the browser build's standard library has no ranges yet.
const Row* FindRow(const WindowLayout& layout, std::string_view name) {
    const auto found = std::find_if(layout.rows.begin(), layout.rows.end(),
                                    [name](const Row& row) { return row.name == name; });
    return found == layout.rows.end() ? nullptr : &*found;
}

std::vector<const Row*> TabOrder(const WindowLayout& layout) {
    std::vector<const Row*> stops;
    for (const Row& row : layout.rows) {
        if (row.tabOrder >= 0) stops.push_back(&row);
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Row* a, const Row* b) { return a->tabOrder < b->tabOrder; });
    return stops;
}

}  // namespace zynt::layout
