#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "machine.h"
#include "run_record.h"

namespace zynt {

// What a tick can change, apart from the counters and the texts. It has no
// padding, so two are equal exactly when their bytes are.
struct StillState {
    // What changes most often first, so that a comparison ends early.
    PerLink<int> OutFlag0{};
    PerLink<int> InFlag0{};
    PerLink<bool> OutLight0{};
    PerLink<bool> InLight0{};
    PerLink<bool> OutLight{};
    PerLink<bool> InLight{};
    bool failed = false;  // ErrorText is set: a run-time error in this tick
    std::array<bool, 7> unused{};
    PerUnit<Word> PC{};
    PerUnit<Word> Acc{};
    PerUnit<Word> Mem{};
    PerLink<Word> InReg{};
    PerLink<Word> OutReg{};
    PerUnit<Colour> ModeColor{};
    Word InReg0 = 0;
    Word OutReg0 = 0;
    int ReadPhase = 0;
    int WritePhase = 0;
    InputRest::Position rest{};
    std::size_t screenLines = 0;
};
static_assert(std::has_unique_object_representations_v<StillState>);

// Every value a tick can change, in a fixed number of bytes: the screen and
// the rest of the input are kept as a line count and a read position, command
// texts as ids of the run record's texts. Accumulators, memory cells and
// registers are here too, since a run starts with what the previous one left.
struct MachineState {
    StillState still;
    PerLink<std::string_view> ChanText{};  // the fixed link texts live as long as the program
    PerUnit<std::uint32_t> instr{};        // InstrText
    Word ClockCount = 0;
    PerUnit<Word> TickCount{};
    PerUnit<Word> CommandCount{};
};

// Equal in everything but the clock, tick and command counters: a tick that
// leaves the machine so has changed nothing that can ever change again.
// Command texts are compared by content, through the record that keeps them.
bool SameApartFromCounters(const MachineState& a, const MachineState& b, const RunRecord& record);

}  // namespace zynt
