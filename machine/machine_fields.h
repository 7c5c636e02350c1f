#pragma once

#include <string_view>
#include <tuple>
#include <type_traits>

#include "machine.h"

namespace zynt {

// What a run does to a field. Run control resets, the history keeps and the
// faces show the fields by this.
enum class FieldKind {
    Kept,     // a tick may change it; the next run starts with what this one left
    PerRun,   // a tick may change it; each run starts it from zero
    Counter,  // each run starts it from zero and ticks move it on; standing still ignores it
    Text,     // a tick may change it; each keeper treats it in its own way
    Program,  // loading, translating or "Пуск" set it, a tick never does
};

// Whom one element of a field belongs to.
enum class FieldScope {
    Machine,  // the field is one value
    Unit,     // element u is unit u's
    Link,     // element k is link k's; element 0 is unused
};

// One field of the machine: its name, where it lives and what it is.
template <typename T, FieldKind K, FieldScope S>
struct MachineField {
    using Type = T;
    static constexpr FieldKind kind = K;
    static constexpr FieldScope scope = S;

    std::string_view name;
    T Machine::*member;
    // The short name the state is shown under (zynt-run's JSON); empty when
    // it is not shown by itself.
    std::string_view key = {};
    // For a unit register kept per link: ПУ0's own, which lives apart.
    Word Machine::*hubMember = nullptr;

    const T& of(const Machine& m) const { return m.*member; }
    T& of(Machine& m) const { return m.*member; }
    // Element i of a unit or link field.
    decltype(auto) at(const Machine& m, int i) const {
        if constexpr (std::is_same_v<T, PerLink<Word>>) {
            if (i == 0 && hubMember) return m.*hubMember;
        }
        return (m.*member)[i];
    }
};

template <FieldKind K, FieldScope S = FieldScope::Machine, typename T>
constexpr MachineField<T, K, S> Field(std::string_view name, T Machine::*member,
                                      std::string_view key = {},
                                      Word Machine::*hubMember = nullptr) {
    return {name, member, key, hubMember};
}

// Every field of the machine but its UI and its program table, once; shown
// fields in the order they are shown. A new field of Machine belongs here
// (a test checks that none is missing), and then run control, the history,
// zynt-run's JSON and the tests that compare machines know it.
inline constexpr auto kMachineFields = std::tuple{
    Field<FieldKind::Text>("ErrorText", &Machine::ErrorText, "error"),
    Field<FieldKind::Counter>("ClockCount", &Machine::ClockCount, "clock"),
    Field<FieldKind::Text>("ScreenLines", &Machine::ScreenLines, "screen"),
    Field<FieldKind::Text>("InputRest", &Machine::InputRest, "input_rest"),

    Field<FieldKind::PerRun, FieldScope::Unit>("PC", &Machine::PC, "pc"),
    Field<FieldKind::Kept, FieldScope::Unit>("Acc", &Machine::Acc, "acc"),
    Field<FieldKind::Kept, FieldScope::Unit>("Mem", &Machine::Mem, "mem"),
    Field<FieldKind::Kept, FieldScope::Unit>("InReg", &Machine::InReg, "in", &Machine::InReg0),
    Field<FieldKind::Kept, FieldScope::Unit>("OutReg", &Machine::OutReg, "out", &Machine::OutReg0),
    Field<FieldKind::Counter, FieldScope::Unit>("TickCount", &Machine::TickCount, "ticks"),
    Field<FieldKind::Counter, FieldScope::Unit>("CommandCount", &Machine::CommandCount, "commands"),
    Field<FieldKind::Kept, FieldScope::Unit>("ModeColor", &Machine::ModeColor, "light"),
    Field<FieldKind::Text, FieldScope::Unit>("InstrText", &Machine::InstrText, "command"),

    Field<FieldKind::PerRun, FieldScope::Link>("OutLight0", &Machine::OutLight0, "out0"),
    Field<FieldKind::PerRun, FieldScope::Link>("InLight0", &Machine::InLight0, "in0"),
    Field<FieldKind::PerRun, FieldScope::Link>("OutLight", &Machine::OutLight, "out"),
    Field<FieldKind::PerRun, FieldScope::Link>("InLight", &Machine::InLight, "in"),
    Field<FieldKind::PerRun, FieldScope::Link>("OutFlag0", &Machine::OutFlag0, "out_flag0"),
    Field<FieldKind::PerRun, FieldScope::Link>("InFlag0", &Machine::InFlag0, "in_flag0"),
    Field<FieldKind::Text, FieldScope::Link>("ChanText", &Machine::ChanText, "text"),

    Field<FieldKind::Kept>("InReg0", &Machine::InReg0),
    Field<FieldKind::Kept>("OutReg0", &Machine::OutReg0),
    Field<FieldKind::PerRun>("ReadPhase", &Machine::ReadPhase),
    Field<FieldKind::PerRun>("WritePhase", &Machine::WritePhase),

    Field<FieldKind::Program>("Code", &Machine::Code),
    Field<FieldKind::Program>("CodeEnd", &Machine::CodeEnd),
    Field<FieldKind::Program>("InputLine", &Machine::InputLine),
    Field<FieldKind::Program>("CountersShown", &Machine::CountersShown),
    Field<FieldKind::Program>("RunMode", &Machine::RunMode),
    Field<FieldKind::Program>("FileName", &Machine::FileName),
    Field<FieldKind::Program>("PanelVisible", &Machine::PanelVisible),
};

// Calls visit(field) for every field above, in their order.
template <typename Visit>
constexpr void ForEachMachineField(Visit&& visit) {
    std::apply([&](const auto&... field) { (visit(field), ...); }, kMachineFields);
}

// The same for the fields of one kind only.
template <FieldKind K, typename Visit>
constexpr void ForEachMachineField(Visit&& visit) {
    ForEachMachineField([&]<typename F>(const F& field) {
        if constexpr (F::kind == K) visit(field);
    });
}

// The same for the fields of one scope only.
template <FieldScope S, typename Visit>
constexpr void ForEachMachineFieldIn(Visit&& visit) {
    ForEachMachineField([&]<typename F>(const F& field) {
        if constexpr (F::scope == S) visit(field);
    });
}

}  // namespace zynt
