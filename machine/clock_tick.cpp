#include "clock_tick.h"

#include "console.h"
#include "exchange.h"

namespace zynt {
namespace {

// Sets the mode light and command text of unit u and carries out op.
void ExecCommand(Machine& m, int u, Word op) {
    // The console and the links light yellow, and so does any number above them.
    const bool yellow = op >= Encode(Opcode::Send) || IsConsole(op);
    m.ModeColor[u] = yellow ? Colour::Yellow : Colour::Green;
    m.InstrText[u] = m.ProgramTable.commandAt(u, m.PC[u]);
    switch (KindOf(op)) {
        case Opcode::Clear:
            m.Acc[u] = 0;
            break;
        case Opcode::AddOne:
            m.Acc[u] = WrapAdd(m.Acc[u], 1);
            break;
        case Opcode::Double:
            m.Acc[u] = WrapAdd(m.Acc[u], m.Acc[u]);
            break;
        case Opcode::ReadAdd:
        case Opcode::Read:
            DoRead(m, op);
            break;
        case Opcode::Write:
            DoWrite(m);
            break;
        case Opcode::MemClear:
            m.Mem[u] = 0;
            break;
        case Opcode::MemStore:
            m.Mem[u] = m.Acc[u];
            break;
        case Opcode::MemAdd:
            m.Mem[u] = WrapAdd(m.Mem[u], m.Acc[u]);
            break;
        case Opcode::MemLoad:
            m.Acc[u] = m.Mem[u];
            break;
        case Opcode::Send:
        case Opcode::Receive:
        case Opcode::ReceiveAdd:
            Exchange(m, u, op);
            break;
        case Opcode::End:  // a unit on its end mark does not get here
            break;
    }
}

// One step of unit u: at its end mark the unit goes idle, otherwise its
// current command is executed (or held) and PC and TickCount advance.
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

}  // namespace

bool ClockTick(Machine& m) {
    for (int u = 0; u < kUnits; ++u) {
        const Word before = m.PC[u];
        StepUnit(m, u);
        m.ui->ShowUnit(u);
        if (m.PC[u] != before) m.CommandCount[u] = WrapAdd(m.CommandCount[u], 1);
    }
    return AllFinished(m);
}

bool AllFinished(const Machine& m) {
    if (!m.ErrorText.empty()) return true;
    for (int u = 0; u < kUnits; ++u) {
        if (!m.atEnd(u)) return false;
    }
    return true;
}

}  // namespace zynt
