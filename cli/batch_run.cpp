#include "batch_run.h"

#include "console_ui.h"
#include "holding_report.h"
#include "loader.h"
#include "state_json.h"
#include "timeline_file.h"

namespace zynt {
namespace {

// Each screen line goes out, flushed, in the tick that wrote it, so that a
// long run can be watched through a pipe.
void printNewLines(const Machine& m, std::size_t& printed, std::ostream& out) {
    for (; printed < m.ScreenLines.size(); ++printed) {
        out << m.ScreenLines[printed] << '\n' << std::flush;
    }
}

enum class RunEnd { Finished, Deadlock, TickLimit };

// Ticks while the clock is on, as the timer would, up to the limit; a
// machine that stands still stops the run at once, since no later tick can
// change anything.
RunEnd runTicks(RunControl& control, const Machine& m, const RunOptions& options,
                std::ostream& out) {
    std::size_t printed = 0;
    for (std::uint64_t tick = 0; tick < options.maxTicks && control.timer().enabled(); ++tick) {
        control.Timer1Timer();
        if (options.trace) {
            out << StateJson(m, !control.timer().enabled(), control.deadlock()) << '\n';
        } else if (!options.json) {
            printNewLines(m, printed, out);
        }
        if (control.deadlock()) return RunEnd::Deadlock;
    }
    return control.timer().enabled() ? RunEnd::TickLimit : RunEnd::Finished;
}

void reportDeadlock(const Deadlock& deadlock, std::ostream& err) {
    err << DeadlockTitle(deadlock.tick) << '\n';
    for (const DeadlockWait& wait : deadlock.waits) err << wait.reason << '\n';
    err << std::flush;
}

}  // namespace

ExitStatus RunFile(const RunOptions& options, std::ostream& out, std::ostream& err) {
    ConsoleUi ui(options.file, err);
    Machine m(ui);
    NullTimerBackend backend;
    RunControl control(m, backend);
    ui.attach(control);
    switch (LoadProgram(m, control)) {
        case LoadResult::Cancelled:
        case LoadResult::Unreadable:
            return ExitStatus::Unreadable;
        case LoadResult::Loaded:
            break;
    }
    const bool jsonOut = options.json || options.trace;
    // "Пуск" would only show the same error box again.
    if (!m.ErrorText.empty()) {
        if (jsonOut) out << StateJson(m, false) << '\n' << std::flush;
        return ExitStatus::TranslationError;
    }
    if (options.input) m.InputLine = *options.input;
    m.RunMode = RunMode::Auto;
    control.StartRun();
    const RunEnd end = runTicks(control, m, options, out);
    if (jsonOut) {
        out << StateJson(m, end == RunEnd::Finished, control.deadlock()) << '\n' << std::flush;
    }
    if (options.timeline && !WriteTimelineFile(control, m, *options.timeline, err)) {
        return ExitStatus::CannotWrite;
    }
    switch (end) {
        case RunEnd::Deadlock:
            reportDeadlock(*control.deadlock(), err);
            return ExitStatus::Deadlock;
        case RunEnd::TickLimit:
            ReportHolding(m, options.maxTicks, err);
            return ExitStatus::TickLimit;
        case RunEnd::Finished:
            break;
    }
    return m.ErrorText.empty() ? ExitStatus::Finished : ExitStatus::RunError;
}

}  // namespace zynt
