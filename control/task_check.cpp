#include "task_check.h"

#include "case_verdict.h"

namespace zynt {
namespace {

std::string joined(const std::vector<std::string>& numbers, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i) text += (text.empty() ? "" : " ") + numbers[i];
    return text;
}

// The got text around the first wrong number; a run-time error's "ошибка"
// stays at the end, as the grading report has it.
void splitGot(CheckRow& row, const CaseResult& result, const std::vector<std::string>& screen) {
    const auto& difference = result.difference;
    if (!difference || !difference->got) {
        row.gotBefore = result.got;
        return;
    }
    const std::size_t at = difference->position;
    row.wrongPosition = at;
    row.gotBefore = joined(screen, 0, at);
    row.gotWrong = *difference->got;
    // What follows the screen's numbers: " ошибка" after a run-time error.
    const std::string tail = result.got.substr(joined(screen, 0, screen.size()).size());
    const std::string after = joined(screen, at + 1, screen.size()) + tail;
    row.gotAfter = after.starts_with(' ') ? after.substr(1) : after;
}

std::string whyOf(const CaseResult& result) {
    std::string why = result.message;
    if (!result.difference) return why;
    const std::string difference = DifferenceText(*result.difference);
    if (!difference.empty()) why += (why.empty() ? "" : "\n") + difference;
    return why;
}

CheckRow rowOf(const Case& c, const Expectation& expected, const CaseResult& result,
               const std::vector<std::string>& screen, std::optional<Word> tickTarget) {
    CheckRow row;
    row.name = c.name;
    row.input = c.input;
    row.expected = ExpectationText(expected);
    row.passed = result.passed;
    row.ticks = result.ticks;
    row.overTarget = tickTarget && result.ticks && *result.ticks > *tickTarget;
    splitGot(row, result, screen);
    if (row.passed) return row;
    row.why = whyOf(result);
    // A case that ran to its end without a wrong number pauses where it ended.
    row.pauseTick = TickToShow(result);
    if (!row.pauseTick) row.pauseTick = result.ticks;
    return row;
}

}  // namespace

std::string CheckRow::got() const {
    std::string text = gotBefore;
    for (const std::string* part : {&gotWrong, &gotAfter})
        if (!part->empty()) text += (text.empty() ? "" : " ") + *part;
    return text;
}

CasesFile ReadTask(std::string_view casesText) {
    return ParseCases(casesText, false);
}

TaskCheck CheckTask(const Machine& machine, const CasesFile& task, std::uint64_t maxTicks) {
    TaskCheck check;
    check.generation = machine.ProgramTable.generation();
    check.statement = task.statement;
    check.tickTarget = task.tickTarget;
    if (!task.error.empty()) {
        check.error = task.errorLine > 0
                          ? "строка " + std::to_string(task.errorLine) + ": " + task.error
                          : task.error;
        return check;
    }
    const LoadedProgram program(machine);
    if (!program.error().empty()) {
        check.error = program.error();
        return check;
    }
    for (const Case& c : task.cases) {
        const Expectation expected = c.expected.value_or(Expectation{});
        const CaseRun run = program.run(c.input, maxTicks);
        const CaseResult result = Judge(expected, run);
        check.rows.push_back(rowOf(c, expected, result, run.screen, task.tickTarget));
        if (result.passed) ++check.passed;
    }
    return check;
}

ReplayAnswer ReplayCase(Machine& machine, RunControl& control, const TaskCheck& check,
                        std::size_t row) {
    if (row >= check.rows.size() || check.rows[row].passed) return ReplayAnswer::Passed;
    if (machine.ProgramTable.generation() != check.generation) return ReplayAnswer::Stale;
    if (!control.buttons().start) return ReplayAnswer::Busy;
    const CheckRow& chosen = check.rows[row];
    machine.InputLine = chosen.input;
    control.StartRun();
    const Tick pause = chosen.pauseTick.value_or(0);
    // In step mode each tick leaves the clock off with "Дальше" on; a run
    // that ended, or paused at its still tick, goes no further.
    while (control.record().lastTick() < pause && control.runInProgress() && !control.deadlock())
        control.takeTick();
    if (control.timer().enabled()) control.StopRun();
    return ReplayAnswer::Started;
}

}  // namespace zynt
