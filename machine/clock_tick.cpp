#include "clock_tick.h"

#include "console.h"
#include "exchange.h"

namespace zynt {

bool ClockTick(Machine& m) {
    for (int u = 0; u < kUnits; ++u) {
        const Word before = m.PC[u];
        StepUnit(m, u);
        m.ui->ShowUnit(u);
        if (m.PC[u] != before) m.CommandCount[u] = WrapAdd(m.CommandCount[u], 1);
    }
    return AllFinished(m);
}

void StepUnit(Machine& m, int u) {
    if (m.atEnd(u)) {
        m.ModeColor[u] = Colour::Silver;
        m.InstrText[u].clear();
        return;
    }
    ExecCommand(m, u, m.Code[u][m.PC[u]]);
    m.PC[u] = WrapAdd(m.PC[u], 1);
    m.TickCount[u] = WrapAdd(m.TickCount[u], 1);
}

void ExecCommand(Machine& m, int u, Word op) {
    const bool yellow = op >= 20 || IsConsole(op);
    m.ModeColor[u] = yellow ? Colour::Yellow : Colour::Green;
    m.InstrText[u] = m.ProgramTable.command(u + 1, m.PC[u] + 1);
    switch (op) {
        case 0:
            m.Acc[u] = 0;
            break;
        case 1:
            m.Acc[u] = WrapAdd(m.Acc[u], 1);
            break;
        case 2:
            m.Acc[u] = WrapAdd(m.Acc[u], m.Acc[u]);
            break;
        case 7:
        case 8:
            DoRead(m, op);
            break;
        case 9:
            DoWrite(m);
            break;
        case 10:
            m.Mem[u] = 0;
            break;
        case 11:
            m.Mem[u] = m.Acc[u];
            break;
        case 12:
            m.Mem[u] = WrapAdd(m.Mem[u], m.Acc[u]);
            break;
        case 13:
            m.Acc[u] = m.Mem[u];
            break;
        default:
            if (IsExchange(op)) Exchange(m, u, op);
            break;
    }
}

bool AllFinished(const Machine& m) {
    if (!m.ErrorText.empty()) return true;
    for (int u = 0; u < kUnits; ++u) {
        if (!m.atEnd(u)) return false;
    }
    return true;
}

}  // namespace zynt
