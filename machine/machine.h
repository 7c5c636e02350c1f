#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "colour.h"
#include "machine_ui.h"
#include "program_table.h"
#include "word.h"

namespace zynt {

constexpr int kUnits = 10;   // ПУ0 .. ПУ9
constexpr int kSlots = 251;  // slots 0 .. 250 of a code row
constexpr int kMaxCommands = kSlots - 1;
constexpr Word EndMark = 99;

enum class RunMode { Auto, Step };

// Per-unit arrays are indexed by unit 0..9, per-link arrays by link 1..9 (element 0 unused).
template <typename T>
using PerUnit = std::array<T, kUnits>;
template <typename T>
using PerLink = std::array<T, kUnits>;

// The part of the input line that reads have not consumed. Reads only move an
// offset, so taking a number costs its own length, not the length of the rest.
class InputRest {
public:
    void assign(std::string_view line);
    bool empty() const { return m_pos == m_line.size() && m_trailingSpaces == 0; }
    // The next token and the rest that remains after it is taken.
    std::string_view peekToken() const;
    void takeToken();
    std::string text() const;
    // The first maxBytes of text(), without copying the rest.
    std::string head(std::size_t maxBytes) const;

    // How far the reads have gone in the line; seek() goes back or forward
    // to a position of the same line.
    struct Position {
        std::size_t pos = 0;
        std::size_t trailingSpaces = 0;
        bool operator==(const Position&) const = default;
    };
    Position position() const { return {m_pos, m_trailingSpaces}; }
    void seek(Position p) {
        m_pos = p.pos;
        m_trailingSpaces = p.trailingSpaces;
    }

private:
    std::string m_line;
    std::size_t m_pos = 0;
    // Each read that leaves numbers behind appends one space to the rest.
    std::size_t m_trailingSpaces = 0;
};

// The one simulated machine: every register, light, text and counter the
// windows show, and the program table it is translated from.
struct Machine {
    explicit Machine(MachineUi& attachedUi) : ui(&attachedUi) {}

    MachineUi* ui;
    // Set by whoever runs the clock: a run-time error calls it before its box
    // opens, so that no tick comes while the box is open.
    std::function<void()> stopClock;

    PerUnit<Word> PC{};
    PerUnit<Word> Acc{};
    PerUnit<Word> Mem{};
    PerLink<Word> InReg{};
    PerLink<Word> OutReg{};
    Word InReg0 = 0;
    Word OutReg0 = 0;
    PerUnit<Colour> ModeColor = filled(Colour::Silver);

    std::array<std::array<Word, kSlots>, kUnits> Code{};
    // Slot of the first end mark in each row (kSlots when there is none); a PC
    // at or past it stands at the end of the row.
    PerUnit<int> CodeEnd = filled(kSlots);
    std::string ErrorText;

    PerLink<bool> OutLight0{};
    PerLink<bool> InLight0{};
    PerLink<bool> OutLight{};
    PerLink<bool> InLight{};
    PerLink<int> OutFlag0{};
    PerLink<int> InFlag0{};
    PerLink<std::string_view> ChanText{};  // always one of the fixed link texts
    PerUnit<std::string> InstrText{};

    std::string InputLine;
    zynt::InputRest InputRest;
    int ReadPhase = 0;
    int WritePhase = 0;
    std::vector<std::string> ScreenLines;

    Word ClockCount = 0;
    PerUnit<Word> TickCount{};
    PerUnit<Word> CommandCount{};
    bool CountersShown = false;  // the counter cells stay empty until the first run

    zynt::RunMode RunMode = RunMode::Auto;
    zynt::ProgramTable ProgramTable;

    // What the loader sets for the windows.
    std::string FileName = "нет файла";
    PerUnit<bool> PanelVisible = filled(true);

    // True when unit u stands on its end mark, or outside its row.
    bool atEnd(int u) const { return PC[u] < 0 || PC[u] >= CodeEnd[u]; }

private:
    template <typename T>
    static std::array<T, kUnits> filled(T value) {
        std::array<T, kUnits> a;
        a.fill(value);
        return a;
    }
};

}  // namespace zynt
