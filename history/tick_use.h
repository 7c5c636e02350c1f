#pragma once

#include <cstdint>

#include "machine.h"
#include "opcode.h"
#include "run_record.h"

namespace zynt {

// What a unit's tick counts as in the figures of a run. An exchange tick is
// a step of the handshake when the partner stands on the matching command in
// the same tick, and waiting when it does not (not there yet, busy elsewhere,
// finished, or on a command that can never match).
enum class TickUse : std::uint8_t {
    Ordinary,  // "0", "1", "2", "M0", "MW", "M+", "MR"
    Console,   // a tick of "R", "R+" or "W"
    Exchange,  // a handshake step, both sides on their matching commands
    Waiting,   // an exchange tick without the partner
    Finished,  // on its end mark
};
inline constexpr int kTickUses = 5;

// The three uses that move a unit's own work on.
constexpr bool IsWork(TickUse use) {
    return use == TickUse::Ordinary || use == TickUse::Console || use == TickUse::Exchange;
}

// One unit's tick: its use, and for Waiting the unit it waited for (else -1).
struct UnitTick {
    TickUse use = TickUse::Finished;
    std::int8_t partner = -1;
    bool operator==(const UnitTick&) const = default;
};

// The use of a tick the record noted as `what`; a held exchange (Waiting)
// is told apart by HeldExchange. The completing step is always a handshake
// step: both sides complete in the same tick.
constexpr TickUse UseOf(Activity what) {
    switch (what) {
        case Activity::Idle:
            return TickUse::Finished;
        case Activity::Ordinary:
            return TickUse::Ordinary;
        case Activity::Console:
            return TickUse::Console;
        case Activity::Waiting:
            return TickUse::Waiting;
        case Activity::ExchangeDone:
            return TickUse::Exchange;
    }
    return TickUse::Finished;
}

// Unit u holds on its exchange: a handshake step when its partner stands on
// the matching command, else a wait for the partner. The partner names u by
// its number (ПУk's "I" is Receive + 0, ПУ0's "I3" Receive + 3), so plain
// comparisons of opcodes do, without branches: it runs for the held units
// whose partner moved, in most ticks of an exchange-heavy run.
inline UnitTick HeldExchange(const PerUnit<Word>& ops, int u) {
    const Word op = ops[u];
    const int partner = u == 0 ? op % 10 : 0;
    const Word named = ops[partner] - u;
    const bool sends = op < Encode(Opcode::Receive);
    const bool receives = named == Encode(Opcode::Receive) || named == Encode(Opcode::ReceiveAdd);
    const bool matches = sends ? receives : named == Encode(Opcode::Send);
    return matches ? UnitTick{TickUse::Exchange} : UnitTick{TickUse::Waiting, std::int8_t(partner)};
}

}  // namespace zynt
