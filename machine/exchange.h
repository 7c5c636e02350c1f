#pragma once

#include "machine.h"
#include "opcode.h"

namespace zynt {

// The unit that exchange op of unit u talks to: its digit for ПУ0, else ПУ0.
constexpr int PartnerOf(int u, Word op) {
    return u == 0 ? op % 10 : 0;
}

// One tick of an exchange command (op 20..49) of unit u with the partner
// op mod 10. A step that has to wait lowers PC by one so that the command holds.
void Exchange(Machine& m, int u, Word op);

// Unit u's output light toward k; for u != 0 k is not looked at.
bool OutLit(const Machine& m, int u, int k);
// Unit k's input light from u; for u != 0 k is not looked at.
bool InLit(const Machine& m, int u, int k);

// The fixed texts a link shows.
std::string_view ReadyText(int unit);
std::string_view TakenText(int unit);

}  // namespace zynt
