#pragma once

#include <string>
#include <vector>

#include "task_check.h"

namespace zynt {

// The check window's words, the same in every face: column heads, each
// row's cells, what a screen reader says of a row, the line under the table.
std::vector<std::string> CheckHeads(const TaskCheck& check);
std::vector<std::string> CheckCells(const TaskCheck& check, const CheckRow& row);
std::string RowDescription(const TaskCheck& check, const CheckRow& row);
// "Пройдено случаев: 5 из 7.", or why nothing could be checked.
std::string CheckSummary(const TaskCheck& check);
// What a face tells after it chose case row; empty when it says nothing.
std::string ReplayText(ReplayAnswer answer, const CheckRow& row, Word tick);

}  // namespace zynt
