#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "machine.h"
#include "machine_fields.h"
#include "run_record.h"

namespace zynt {

// The fields of one kind, byte for byte, one after another.
template <FieldKind K>
class FieldCopy {
public:
    void take(const Machine& m) {
        std::size_t at = 0;
        ForEachMachineField<K>([&](const auto& field) {
            const auto& value = field.of(m);
            std::memcpy(m_bytes.data() + at, &value, sizeof value);
            at += sizeof value;
        });
    }
    void give(Machine& m) const {
        std::size_t at = 0;
        ForEachMachineField<K>([&](const auto& field) {
            auto& value = field.of(m);
            std::memcpy(&value, m_bytes.data() + at, sizeof value);
            at += sizeof value;
        });
    }

private:
    static constexpr std::size_t bytes() {
        std::size_t n = 0;
        ForEachMachineField<K>([&]<typename F>(const F&) {
            using T = typename F::Type;
            // Equal values have equal bytes, so copies compare with memcmp.
            static_assert(std::has_unique_object_representations_v<T>);
            n += sizeof(T);
        });
        return n;
    }
    // Whole words, so that a struct of copies has no padding.
    std::array<std::byte, (bytes() + 7) / 8 * 8> m_bytes{};
};

// What a tick can change, apart from the counters and the texts. It has no
// padding, so two are equal exactly when their bytes are.
struct StillState {
    FieldCopy<FieldKind::PerRun> perRun;  // changes most often: a comparison ends early
    FieldCopy<FieldKind::Kept> kept;
    InputRest::Position rest{};
    std::size_t screenLines = 0;
    bool failed = false;  // ErrorText is set: a run-time error in this tick
    std::array<bool, 7> unused{};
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
    FieldCopy<FieldKind::Counter> counters;
};

// The text fields each have their own form above; a new one needs one too.
static_assert([] {
    int texts = 0;
    ForEachMachineField<FieldKind::Text>([&](const auto&) { ++texts; });
    return texts == 5;
}());

// m's state but the counters; instr is its InstrText as record text ids.
void CaptureStill(const Machine& m, const PerUnit<std::uint32_t>& instr, MachineState& s);
// The same with the counters.
void Capture(const Machine& m, const PerUnit<std::uint32_t>& instr, MachineState& s);

// Equal in everything but the clock, tick and command counters: a tick that
// leaves the machine so has changed nothing that can ever change again.
// Command texts are compared by content, through the record that keeps them.
bool SameApartFromCounters(const MachineState& a, const MachineState& b, const RunRecord& record);

}  // namespace zynt
