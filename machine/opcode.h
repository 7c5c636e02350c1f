#pragma once

#include "word.h"

namespace zynt {

// The kinds of command that Code holds. A slot keeps the number itself: an
// exchange adds its partner's digit to its kind, so "I3" is Receive + 3.
enum class Opcode : Word {
    Clear = 0,        // "0"
    AddOne = 1,       // "1"
    Double = 2,       // "2"
    ReadAdd = 7,      // "R+"
    Read = 8,         // "R"
    Write = 9,        // "W"
    MemClear = 10,    // "M0"
    MemStore = 11,    // "MW"
    MemAdd = 12,      // "M+"
    MemLoad = 13,     // "MR"
    Send = 20,        // "O" + partner
    Receive = 30,     // "I" + partner
    ReceiveAdd = 40,  // "A" + partner
    End = 99,         // the end mark below a unit's last command
};

// Opcodes 20..49: "O", "I", "A" with their partner digit.
constexpr bool IsExchange(Word op) {
    return op >= 20 && op <= 49;
}

// Opcodes 7..9: "R+", "R" and "W", the two-tick commands of the console.
constexpr bool IsConsole(Word op) {
    return op >= 7 && op <= 9;
}

// The kind of a stored opcode, its partner digit left out.
constexpr Opcode KindOf(Word op) {
    return static_cast<Opcode>(IsExchange(op) ? op - op % 10 : op);
}

// The number a slot keeps for a command of this kind (with this partner).
constexpr Word Encode(Opcode kind, int partner = 0) {
    return static_cast<Word>(kind) + partner;
}

}  // namespace zynt
