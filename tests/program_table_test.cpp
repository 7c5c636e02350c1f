#include "program_table.h"

#include <gtest/gtest.h>

#include <memory>

namespace zynt {
namespace {

// The grader copies a loaded machine for every case; a copy must not look
// its texts up in the original's pool, which may be gone (caught under the
// sanitizers as a use after free).
TEST(ProgramTable, CopyOutlivesTheOriginal) {
    auto original = std::make_unique<ProgramTable>();
    original->setCell(1, 1, "R");
    original->setCell(2, 1, "I");
    ProgramTable copy(*original);
    ProgramTable assigned;
    assigned = *original;
    original.reset();
    for (ProgramTable* table : {&copy, &assigned}) {
        table->setCell(1, 2, "R");  // a text the pool already holds
        table->setCell(3, 1, "O");
        EXPECT_EQ(table->command(1, 1), "R");
        EXPECT_EQ(table->command(1, 2), "R");
        EXPECT_EQ(table->command(2, 1), "I");
        EXPECT_EQ(table->command(3, 1), "O");
    }
}

}  // namespace
}  // namespace zynt
