#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cases_file.h"
#include "loaded_program.h"
#include "machine.h"
#include "run_control.h"

namespace zynt {

// The tick limit of every case, the same as zynt-run's.
inline constexpr std::uint64_t kCaseMaxTicks = 1'000'000;

// One case as the check window shows it. The screen it got is split around
// the first wrong number, so that a face marks it without knowing the rule.
struct CheckRow {
    std::string name;
    std::string input;
    std::string expected;  // "9 10", or "ошибка"
    std::string gotBefore;
    std::string gotWrong;  // the first wrong number; empty when none was written
    std::string gotAfter;
    bool passed = false;
    std::optional<Word> ticks;  // none when the case could not run
    bool overTarget = false;    // took longer than the task's tick target
    std::string why;            // why it failed: the run's message, then the first difference
    std::optional<std::size_t> wrongPosition;  // from 0, where gotWrong stands among the numbers
    // Where the machine pauses when the case is run in the windows; none
    // for a case that passed.
    std::optional<Word> pauseTick;

    std::string got() const;
};

struct TaskCheck {
    std::uint64_t generation = 0;  // of the program table checked
    std::vector<std::string> statement;
    std::optional<Word> tickTarget;
    // Why nothing could be checked (the cases file, the program); empty otherwise.
    std::string error;
    std::vector<CheckRow> rows;
    std::size_t passed = 0;
};

// The rows' and the statement's source: a cases file's text, read as
// zynt-run --cases reads it (expected outputs written out, no reference).
CasesFile ReadTask(std::string_view casesText);

// Runs every case of task on the program machine holds, each on a fresh
// machine loaded with the same table; machine itself is not touched.
TaskCheck CheckTask(const Machine& machine, const CasesFile& task,
                    std::uint64_t maxTicks = kCaseMaxTicks);

enum class ReplayAnswer {
    Started,
    Passed,  // nothing to look into
    Stale,   // the program was loaded again since the check
    Busy,    // a run goes on by itself: "Пуск" is disabled
};

// Runs a checked case in the windows: its input into the input line, "Пуск",
// then ticks without delay up to the row's pauseTick, where the run pauses
// as after "Стоп" (the run's own end, or the still tick, may come first).
// The windows follow once it returns. Nothing changes unless Started.
ReplayAnswer ReplayCase(Machine& machine, RunControl& control, const TaskCheck& check,
                        std::size_t row);

}  // namespace zynt
