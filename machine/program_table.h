#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text_id_column.h"
#include "word.h"

namespace zynt {

// A place in the program table's grid, headers counted.
struct GridCell {
    int column = 0;
    int row = 0;
};

// The program table: column u + 1 holds unit u, row r holds address r - 1;
// row 0 and column 0 are headers. Rows are only ever added.
//
// Cells hold small numbers into a pool of distinct texts, kept per column and
// only as far down as the column was written, so a million rows of the same
// few commands in one column cost two bytes each.
class ProgramTable {
public:
    static constexpr int kColumns = 11;
    static constexpr int kInitialRows = 18;

    ProgramTable();
    // A copy looks its texts up in its own pool, not in the original's.
    ProgramTable(const ProgramTable& other);
    ProgramTable& operator=(const ProgramTable& other);
    ProgramTable(ProgramTable&&) = default;
    ProgramTable& operator=(ProgramTable&&) = default;

    int rowCount() const { return m_rowCount; }

    // Where unit u's command at address a stands in the grid.
    static GridCell cellOf(int unit, Word address) { return {unit + 1, WrapAdd(address, 1)}; }

    // Unit u's command at address a; "" for an empty cell or a place outside the table.
    // A string, not a view: the clock copies it every tick, and a short string
    // copies whole without a call for its few bytes.
    const std::string& commandAt(int unit, Word address) const;
    // A number for that command's text, equal for equal texts until the next
    // clearCommands(); 0 for "" and for any place outside the table.
    std::uint32_t textIdAt(int unit, Word address) const;
    // One more than the largest text number.
    std::size_t textCount() const { return m_texts.size(); }
    // Changes whenever a command cell does, to a number that no other table,
    // earlier or later, had with other commands: a copy keeps its original's.
    std::uint64_t generation() const { return m_generation; }

    // The grid's view of the same: a command cell's text (columns 1..10, rows
    // >= 1); "" for any other place.
    std::string_view command(int column, int row) const;
    // Any cell, header cells included, as shown.
    std::string cell(int column, int row) const;
    // Only command cells (columns 1..10, existing rows > 0) can be set; others are ignored.
    void setCell(int column, int row, std::string_view text);
    void setCommandAt(int unit, Word address, std::string_view text) {
        const GridCell cell = cellOf(unit, address);
        setCell(cell.column, cell.row, text);
    }
    // Room in unit u's column for rows cells, so that filling them never moves it.
    void reserveRows(int unit, std::size_t rows);
    // Adds one row at the bottom.
    void addRow();
    // Empties every command cell; the row count stays.
    void clearCommands();
    // Changes at every clearCommands(), that is at every load.
    std::uint64_t clearings() const { return m_clearings; }

    static std::string rowHeader(int row);
    static std::string columnHeader(int column);

    int selectedColumn() const { return m_selColumn; }
    int selectedRow() const { return m_selRow; }
    void setSelection(int column, int row) {
        m_selColumn = column;
        m_selRow = row;
    }

private:
    std::uint32_t intern(std::string_view text);
    void indexTexts();
    void changed();

    int m_rowCount = kInitialRows;
    std::uint64_t m_generation = 0;
    std::uint64_t m_clearings = 0;
    std::array<TextIdColumn, kColumns - 1> m_columns;  // [c - 1][r - 1]
    std::deque<std::string> m_texts{std::string()};  // a deque keeps the keys below valid
    std::unordered_map<std::string_view, std::uint32_t> m_ids;
    // The texts by id again, for the clock's lookup of every unit's command
    // each tick: a deque's index costs a division where its blocks are not a
    // power of two long (as in WebAssembly's library).
    std::vector<const std::string*> m_views{&m_texts.front()};
    int m_selColumn = 0;
    int m_selRow = 0;
};

}  // namespace zynt
