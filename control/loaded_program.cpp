#include "loaded_program.h"

#include <sstream>

#include "deadlock.h"
#include "holding_report.h"
#include "loader.h"
#include "run_ticks.h"
#include "translate.h"

namespace zynt {
namespace {

std::string withoutLastLineEnd(std::string lines) {
    if (lines.ends_with('\n')) lines.pop_back();
    return lines;
}

std::string holdingText(const Machine& m, std::uint64_t maxTicks) {
    std::ostringstream text;
    ReportHolding(m, maxTicks, text);
    return withoutLastLineEnd(text.str());
}

}  // namespace

LoadedProgram::LoadedProgram(const std::string& path) {
    NullTimerBackend backend;
    RunControl control(m_machine, backend);
    m_unreadable = LoadProgramPath(m_machine, control, path) != LoadResult::Loaded;
    if (m_unreadable || !m_machine.ErrorText.empty()) m_error = m_ui.lastError();
}

LoadedProgram::LoadedProgram(std::string_view bytes, const std::string& name) {
    NullTimerBackend backend;
    RunControl control(m_machine, backend);
    LoadProgramText(m_machine, control, bytes, name);
    if (!m_machine.ErrorText.empty()) m_error = m_ui.lastError();
}

LoadedProgram::LoadedProgram(const Machine& loaded) {
    m_machine.ProgramTable = loaded.ProgramTable;
    m_machine.FileName = loaded.FileName;
    Translate(m_machine);
    if (!m_machine.ErrorText.empty()) m_error = m_ui.lastError();
}

CaseRun LoadedProgram::run(const std::string& input, std::uint64_t maxTicks) const {
    GradingUi ui;
    Machine m = m_machine;
    m.ui = &ui;
    NullTimerBackend backend;
    RunControl control(m, backend);
    control.setDeadlockBox(false);
    m.InputLine = input;
    m.RunMode = RunMode::Auto;
    control.StartRun();
    CaseRun result;
    const RunEnd end = RunTicks(
        control, maxTicks, [&] { result.writeTicks.resize(m.ScreenLines.size(), m.ClockCount); });
    result.ticks = m.ClockCount;
    const RunFigures figures = control.figures();
    result.speedup = figures.speedup();
    result.busiest = figures.busiest();
    result.idlest = figures.idlest();
    result.screen = std::move(m.ScreenLines);
    if (end == RunEnd::Deadlock) {
        result.end = CaseEnd::Deadlock;
        result.stillTick = static_cast<Word>(control.deadlock()->tick);
        result.message = DeadlockText(*control.deadlock());
    } else if (end == RunEnd::TickLimit) {
        result.end = CaseEnd::TickLimit;
        result.message = holdingText(m, maxTicks);
    } else if (!m.ErrorText.empty()) {
        result.end = CaseEnd::RunError;
        result.message = ui.lastError();
    }
    return result;
}

}  // namespace zynt
