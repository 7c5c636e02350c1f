#include "program_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zynt {
namespace {

// The grader copies a loaded machine for every case; a copy must not look
// its texts up in the original's pool, which may be gone, and a moved table
// must find its texts where they were (caught under the sanitizers as a use
// after free).
TEST(ProgramTable, CopyOutlivesTheOriginal) {
    auto original = std::make_unique<ProgramTable>();
    original->setCell(1, 1, "R");
    original->setCell(2, 1, "I");
    ProgramTable copy(*original);
    ProgramTable assigned;
    assigned = *original;
    auto source = std::make_unique<ProgramTable>(*original);
    ProgramTable moved(std::move(*source));
    source.reset();
    original.reset();
    for (ProgramTable* table : {&copy, &assigned, &moved}) {
        table->setCell(1, 2, "R");  // a text the pool already holds
        table->setCell(3, 1, "O");
        EXPECT_EQ(table->command(1, 1), "R");
        EXPECT_EQ(table->command(1, 2), "R");
        EXPECT_EQ(table->command(2, 1), "I");
        EXPECT_EQ(table->command(3, 1), "O");
    }
}

// Unit u's command at address a is the grid's cell (u + 1, a + 1); any other
// place reads as "".
TEST(ProgramTable, CommandsByUnitAndAddress) {
    ProgramTable table;
    table.setCommandAt(9, 16, "A");
    table.setCommandAt(0, 0, "R");
    EXPECT_EQ(table.command(10, 17), "A");
    EXPECT_EQ(table.commandAt(0, 0), "R");
    const GridCell cell = ProgramTable::cellOf(9, 16);
    EXPECT_EQ(cell.column, 10);
    EXPECT_EQ(cell.row, 17);
    for (const auto& [unit, address] : std::initializer_list<std::pair<int, Word>>{
             {-1, 0}, {10, 0}, {0, -1}, {9, 17}, {0, INT32_MAX}, {0, INT32_MIN}}) {
        EXPECT_EQ(table.commandAt(unit, address), "") << unit << "," << address;
    }
    table.setCommandAt(0, 17, "W");  // the bottom row is not there yet
    EXPECT_EQ(table.textIdAt(0, 17), 0u);
}

// The generation tells tables apart by content: a copy keeps it until either changes.
TEST(ProgramTable, GenerationFollowsTheCommands) {
    ProgramTable table;
    table.setCell(1, 1, "R");
    ProgramTable copy(table);
    EXPECT_EQ(copy.generation(), table.generation());
    copy.setCell(1, 1, "W");
    EXPECT_NE(copy.generation(), table.generation());
    ProgramTable other;
    EXPECT_NE(other.generation(), table.generation());
    const auto before = other.generation();
    other.clearCommands();
    EXPECT_NE(other.generation(), before);
}

// Past 65,535 distinct texts a column's cells no longer fit two bytes: the
// cells written before must read as they did, in the column and in a copy.
TEST(ProgramTable, MoreTextsThanTwoBytesNumber) {
    constexpr int kRows = 70000;
    ProgramTable table;
    while (table.rowCount() <= kRows) table.addRow();
    table.setCell(2, 5, "R");
    for (int row = 1; row <= kRows; ++row) table.setCell(1, row, std::to_string(row));
    table.setCell(1, 3, "W");
    const ProgramTable copy(table);
    for (const ProgramTable* t : {static_cast<const ProgramTable*>(&table), &copy}) {
        EXPECT_EQ(t->command(1, 1), "1");
        EXPECT_EQ(t->command(1, 3), "W");
        EXPECT_EQ(t->command(1, 65535), "65535");
        EXPECT_EQ(t->command(1, kRows), std::to_string(kRows));
        EXPECT_EQ(t->command(2, 5), "R");
        EXPECT_EQ(t->command(2, 6), "");
    }
    EXPECT_GT(table.textCount(), 65536u);
    table.clearCommands();
    table.setCell(1, 1, "R");
    EXPECT_EQ(table.command(1, 1), "R");
    EXPECT_EQ(table.command(1, kRows), "");
}

}  // namespace
}  // namespace zynt
