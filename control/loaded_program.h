#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grading_ui.h"
#include "machine.h"
#include "word.h"

namespace zynt {

enum class CaseEnd { Finished, RunError, TickLimit, Deadlock };

struct CaseRun {
    CaseEnd end = CaseEnd::Finished;
    std::vector<std::string> screen;
    std::vector<Word> writeTicks;  // the tick that wrote each line of the screen
    Word ticks = 0;
    std::optional<Word> stillTick;  // the first tick after which the machine stood still
    // Who shared the work: the run's speed-up, its busiest and idlest unit.
    double speedup = 0;
    int busiest = -1;
    int idlest = -1;
    // Why the run did not finish: the run-time error, the units still busy at
    // the tick limit, or the deadlock diagnosis.
    std::string message;
};

// A program file loaded and translated once, then run on as many inputs as
// wished, each on a fresh machine. Not shared between threads.
class LoadedProgram {
public:
    explicit LoadedProgram(const std::string& path);
    // A file's bytes that a face already holds, loaded as a file of that name
    // with those bytes would load; the face's own machine is not touched.
    LoadedProgram(std::string_view bytes, const std::string& name);
    // The program table a face's machine holds, on a machine of its own.
    explicit LoadedProgram(const Machine& loaded);

    bool unreadable() const { return m_unreadable; }
    // Why no case can run (the file's read error or the checker's message);
    // empty when the program is ready.
    const std::string& error() const { return m_error; }

    // A run from "Пуск" on a copy of the machine as loading left it, so that
    // every register starts at zero, with input as the input line.
    CaseRun run(const std::string& input, std::uint64_t maxTicks) const;

private:
    GradingUi m_ui;
    Machine m_machine{m_ui};
    bool m_unreadable = false;
    std::string m_error;
};

}  // namespace zynt
