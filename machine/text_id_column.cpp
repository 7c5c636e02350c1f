#include "text_id_column.h"

#include <algorithm>
#include <limits>

namespace zynt {

void TextIdColumn::set(std::size_t i, std::uint32_t id) {
    if (!m_wide && id > std::numeric_limits<std::uint16_t>::max()) widen();
    if (m_wide) {
        if (i >= m_wideCells.size()) m_wideCells.resize(i + 1, 0);
        m_wideCells[i] = id;
    } else {
        if (i >= m_cells.size()) m_cells.resize(i + 1, 0);
        m_cells[i] = static_cast<std::uint16_t>(id);
    }
}

void TextIdColumn::reserve(std::size_t cells) {
    if (m_wide) {
        m_wideCells.reserve(cells);
    } else {
        m_cells.reserve(cells);
    }
}

void TextIdColumn::clear() {
    m_wide = false;
    m_cells = {};
    m_wideCells = {};
}

void TextIdColumn::widen() {
    m_wideCells.reserve(std::max(m_cells.capacity(), m_cells.size() + 1));
    m_wideCells.assign(m_cells.begin(), m_cells.end());
    m_cells = {};
    m_wide = true;
}

}  // namespace zynt
