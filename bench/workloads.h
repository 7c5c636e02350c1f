#pragma once

#include <string>
#include <vector>

#include "all_proc.h"
#include "run_history.h"

namespace zynt {

inline void FillColumn(Machine& m, int u, const std::vector<std::string>& commands) {
    const int rows = static_cast<int>(commands.size()) + 1;
    while (m.ProgramTable.rowCount() < rows) m.ProgramTable.addRow();
    for (int j = 0; j + 1 < rows; ++j) m.ProgramTable.setCell(u + 1, j + 1, commands[j]);
}

// Ten columns of 250 accumulator and memory commands, each unit starting at a
// different place in the cycle.
inline void LoadOrdinaryWork(Machine& m) {
    static const char* const cycle[] = {"1", "2", "M+", "MW", "1", "MR", "m+", "0", "M0", "2", "1"};
    constexpr int kCycle = sizeof(cycle) / sizeof(cycle[0]);
    for (int u = 0; u < kUnits; ++u) {
        std::vector<std::string> column;
        for (int j = 0; j < kMaxCommands; ++j) column.emplace_back(cycle[(u + j) % kCycle]);
        FillColumn(m, u, column);
    }
    Translate(m);
}

// ПУ0 sends to ПУ1 .. ПУ9 in turn and takes an answer from each, again and
// again; every other unit receives, then answers.
inline void LoadLinkWork(Machine& m) {
    constexpr int kRounds = 13;  // 18 commands a round; ПУ0's column stays within 250
    std::vector<std::string> hub, unit;
    for (int round = 0; round < kRounds; ++round) {
        for (int k = 1; k < kUnits; ++k) hub.push_back("O" + std::to_string(k));
        for (int k = 1; k < kUnits; ++k) hub.push_back("I" + std::to_string(k));
        unit.insert(unit.end(), {"I", "O"});
    }
    FillColumn(m, 0, hub);
    for (int k = 1; k < kUnits; ++k) FillColumn(m, k, unit);
    Translate(m);
}

// One tick; a finished run starts over. Both workloads end with every link idle,
// so moving the program counters back is all a new run needs.
inline void TickOrRestart(Machine& m) {
    if (ClockTick(m)) m.PC.fill(0);
}

// The same with the run record kept around every tick, as run control keeps
// it; a finished run starts a new record, as "Пуск" would.
class RecordedRun {
public:
    explicit RecordedRun(Machine& m) : m_machine(m) { m_history.begin(m); }

    void tickOrRestart() {
        m_history.beforeTick(m_machine);
        const bool finished = ClockTick(m_machine);
        m_history.afterTick(m_machine, finished);
        if (finished) {
            m_machine.PC.fill(0);
            m_history.begin(m_machine);
        }
    }

private:
    Machine& m_machine;
    RunHistory m_history;
};

}  // namespace zynt
