#include "program_table.h"

#include <atomic>

namespace zynt {
namespace {

// Shared by all tables, and by the threads that grade files side by side.
std::atomic<std::uint64_t> lastGeneration{0};

}  // namespace

ProgramTable::ProgramTable() {
    changed();
}

ProgramTable::ProgramTable(const ProgramTable& other)
    : m_rowCount(other.m_rowCount),
      m_generation(other.m_generation),
      m_clearings(other.m_clearings),
      m_columns(other.m_columns),
      m_texts(other.m_texts),
      m_selColumn(other.m_selColumn),
      m_selRow(other.m_selRow) {
    indexTexts();
}

ProgramTable& ProgramTable::operator=(const ProgramTable& other) {
    if (this != &other) *this = ProgramTable(other);
    return *this;
}

void ProgramTable::indexTexts() {
    m_ids.clear();
    m_views.clear();
    for (const std::string& text : m_texts) m_views.push_back(&text);
    for (std::uint32_t id = 1; id < m_texts.size(); ++id) m_ids.emplace(m_texts[id], id);
}

void ProgramTable::changed() {
    m_generation = lastGeneration.fetch_add(1, std::memory_order_relaxed) + 1;
}

const std::string& ProgramTable::commandAt(int unit, Word address) const {
    return *m_views[textIdAt(unit, address)];
}

std::uint32_t ProgramTable::textIdAt(int unit, Word address) const {
    if (unit < 0 || unit >= kColumns - 1 || address < 0 || address >= rowCount() - 1) return 0;
    return m_columns[unit].at(static_cast<std::size_t>(address));
}

std::string_view ProgramTable::command(int column, int row) const {
    if (column < 1 || row < 1) return {};
    return commandAt(column - 1, row - 1);
}

std::string ProgramTable::cell(int column, int row) const {
    if (row == 0 && column == 0) return "к\\ПУ";
    if (row == 0) return columnHeader(column);
    if (column == 0 && row < rowCount()) return rowHeader(row);
    return std::string(command(column, row));
}

void ProgramTable::setCell(int column, int row, std::string_view text) {
    if (column < 1 || column >= kColumns || row < 1 || row >= rowCount()) return;
    changed();
    auto& cells = m_columns[column - 1];
    const auto index = static_cast<std::size_t>(row - 1);
    if (index >= cells.size() && text.empty()) return;
    cells.set(index, intern(text));
}

void ProgramTable::reserveRows(int unit, std::size_t rows) {
    if (unit >= 0 && unit < kColumns - 1) m_columns[unit].reserve(rows);
}

void ProgramTable::addRow() {
    ++m_rowCount;
}

void ProgramTable::clearCommands() {
    changed();
    ++m_clearings;
    for (auto& cells : m_columns) cells.clear();
    // No cell refers to any text now; start the pool afresh so reloading stays flat.
    m_texts.resize(1);
    m_views.resize(1);
    m_ids.clear();
}

std::string ProgramTable::rowHeader(int row) {
    const int address = row - 1;
    if (address < 10) return "   " + std::to_string(address);
    if (address < kInitialRows - 1) return "  " + std::to_string(address);
    return " " + std::to_string(address);
}

std::string ProgramTable::columnHeader(int column) {
    if (column < 1 || column >= kColumns) return {};
    return "   " + std::to_string(column - 1);
}

std::uint32_t ProgramTable::intern(std::string_view text) {
    if (text.empty()) return 0;
    if (auto it = m_ids.find(text); it != m_ids.end()) return it->second;
    const auto id = static_cast<std::uint32_t>(m_texts.size());
    m_texts.emplace_back(text);
    m_views.push_back(&m_texts.back());
    m_ids.emplace(m_texts.back(), id);
    return id;
}

}  // namespace zynt
