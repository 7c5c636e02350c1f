// Load, translate and run in auto mode. The input's first line is the input
// line, the rest is the program file. The run goes tick by tick as the
// timer would drive it, for at most kMaxTicks, checking after every tick
// what must hold whatever the program does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "all_proc.h"
#include "fuzz_support.h"
#include "loader.h"
#include "run_control.h"

namespace {

using namespace zynt;
using namespace zynt::fuzz;

constexpr int kMaxTicks = 3000;

struct Rig {
    FuzzUi ui;
    Machine m{ui};
    NullTimerBackend backend;
    RunControl control{m, backend};
};

Colour ColourOf(Word op) {
    return op >= 20 || (op >= 7 && op <= 9) ? Colour::Yellow : Colour::Green;
}

// The input rest kept the slow way: the string operations a read is
// defined by, on a plain copy of the text.
struct ReferenceRest {
    std::string text;

    // What the first tick of a read must do: the value, or the error text.
    struct Read {
        std::optional<Word> value;
        std::string error;
    };

    Read take() {
        if (text.empty()) return {std::nullopt, "Нет данных в строке ввода!!!"};
        std::string s = text + ' ';
        const std::string token = s.substr(0, s.find(' '));
        const auto value = ParseNumber(token);
        if (!value) return {std::nullopt, "Неверное число в строке ввода " + token + "!!!"};
        // Drop the token and the blank after it, then every blank in front.
        const std::size_t next = s.find_first_not_of(' ', token.size() + 1);
        text = next == std::string::npos ? std::string() : s.substr(next);
        return {value, {}};
    }
};

struct Before {
    PerUnit<Word> pc, ticks, commands;
    PerUnit<bool> atEnd;
    PerUnit<Word> op;
    int readPhase, writePhase;
    Word outReg0;
    std::size_t screenLines;

    explicit Before(const Machine& m)
        : pc(m.PC),
          ticks(m.TickCount),
          commands(m.CommandCount),
          readPhase(m.ReadPhase),
          writePhase(m.WritePhase),
          outReg0(m.OutReg0),
          screenLines(m.ScreenLines.size()) {
        for (int u = 0; u < kUnits; ++u) {
            atEnd[u] = m.atEnd(u);
            op[u] = atEnd[u] ? EndMark : m.Code[u][m.PC[u]];
        }
    }
};

void RequireUnits(const Machine& m, const Before& b, bool over) {
    for (int u = 0; u < kUnits; ++u) {
        Require(m.PC[u] >= 0 && m.PC[u] <= m.CodeEnd[u] && m.CodeEnd[u] <= kMaxCommands,
                "PC within its row or on the end mark");
        Require(m.TickCount[u] == b.ticks[u] + (b.atEnd[u] ? 0 : 1), "TickCount");
        Require(m.CommandCount[u] == b.commands[u] + (m.PC[u] != b.pc[u] ? 1 : 0), "CommandCount");
        const Colour want = over || b.atEnd[u] ? Colour::Silver : ColourOf(b.op[u]);
        Require(m.ModeColor[u] == want, "mode light");
    }
    Require(m.ReadPhase == 0 || m.ReadPhase == 1, "ReadPhase");
    Require(m.WritePhase == 0 || m.WritePhase == 1, "WritePhase");
    Require(m.ReadPhase == 0 || !m.ErrorText.empty() ||
                (!m.atEnd(0) && (m.Code[0][m.PC[0]] == 7 || m.Code[0][m.PC[0]] == 8)),
            "a read between its ticks holds ПУ0 on the read");
}

void RequireLinks(const Machine& m) {
    for (int k = 1; k < kUnits; ++k) {
        Require(m.OutFlag0[k] == 0 || m.OutFlag0[k] == 1, "OutFlag0");
        Require(m.InFlag0[k] == 0 || m.InFlag0[k] == 1, "InFlag0");
        Require(!m.InLight0[k] || m.OutLight[k], "ПУ0 only takes what ПУk offers");
        Require(!m.InLight[k] || m.OutLight0[k], "ПУk only takes what ПУ0 offers");
        const std::string_view text = m.ChanText[k];
        Require(text.empty() || text == ReadyText(0) || text == TakenText(0) ||
                    text == ReadyText(k) || text == TakenText(k),
                "link text");
    }
}

void RequireConsole(const Machine& m, const FuzzUi& ui, const Before& b,
                    const std::optional<ReferenceRest::Read>& read, const ReferenceRest& rest) {
    if (read && !read->value) {
        Require(m.ErrorText == read->error, "read error text");
        Require(ui.boxes.size() == 1 && ui.boxes[0] == Box{BoxKind::Error, read->error},
                "read error box");
        Require(m.PC[0] == b.pc[0] && m.ReadPhase == 1, "a failed read stays on its command");
    } else {
        Require(m.ErrorText.empty() && ui.boxes.empty(), "no box in an auto run without error");
    }
    if (read && read->value) Require(m.InReg0 == *read->value && m.ReadPhase == 1, "value read");
    if (read) Require(m.InputRest.text() == rest.text, "input rest");

    const bool printed = !b.atEnd[0] && b.op[0] == 9 && b.writePhase == 1;
    Require(m.ScreenLines.size() == b.screenLines + (printed ? 1 : 0), "screen lines");
    if (printed) Require(m.ScreenLines.back() == ToDecimal(b.outReg0), "the line written");
}

void Drive(Rig& r) {
    Machine& m = r.m;
    ReferenceRest rest{m.InputLine};
    Require(m.InputRest.text() == rest.text, "StartRun copies the input line");
    for (int tick = 1; r.control.timer().enabled() && tick <= kMaxTicks; ++tick) {
        const Before b(m);
        std::optional<ReferenceRest::Read> read;
        if (!b.atEnd[0] && (b.op[0] == 7 || b.op[0] == 8) && b.readPhase == 0) read = rest.take();

        r.ui.clear();
        r.control.takeTick();
        Require(m.ClockCount == tick, "ClockCount counts the ticks");
        const bool over = !r.control.runInProgress();
        Require(over == AllFinished(m), "the run ends exactly when every unit has");
        RequireUnits(m, b, over);
        RequireLinks(m);
        RequireConsole(m, r.ui, b, read, rest);
        // Paused where it stands still for good: tick on, as "Дальше" does.
        if (!over && !r.control.timer().enabled()) r.control.ContinueRun();
    }
    if (!r.control.timer().enabled()) {
        Require(r.control.buttons().start && !r.control.buttons().stop && r.control.buttons().load,
                "buttons after the run");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t end = std::min(bytes.find('\n'), bytes.size());
    Rig r;
    r.m.InputLine = std::string(bytes.substr(0, end));
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
    LoadProgramBytes(r.m, bytes);

    r.ui.clear();
    r.control.setDeadlockBox(false);  // its box is run control's own, checked in its tests
    r.control.StartRun();
    Require(r.control.timer().enabled() == r.m.ErrorText.empty(), "a run starts only when clean");
    if (r.control.timer().enabled()) Drive(r);
    return 0;
}
