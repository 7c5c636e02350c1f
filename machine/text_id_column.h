#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zynt {

// One program table column's text numbers, from address 0 down to the last
// cell ever written. Two bytes a cell while every number fits, four from the
// first one that does not: a file of a million lines keeps a column of a
// million cells, and a page never gets back what its memory once held.
class TextIdColumn {
public:
    std::size_t size() const { return m_wide ? m_wideCells.size() : m_cells.size(); }
    // 0 past the end.
    std::uint32_t at(std::size_t i) const {
        if (m_wide) return i < m_wideCells.size() ? m_wideCells[i] : 0;
        return i < m_cells.size() ? m_cells[i] : 0;
    }
    // Cells between the end and i read 0.
    void set(std::size_t i, std::uint32_t id);
    void reserve(std::size_t cells);
    void clear();

private:
    void widen();

    bool m_wide = false;
    std::vector<std::uint16_t> m_cells;
    std::vector<std::uint32_t> m_wideCells;
};

}  // namespace zynt
