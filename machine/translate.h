#pragma once

#include <string>
#include <string_view>

#include "machine.h"

namespace zynt {

// Translates the whole program table into Code. Afterwards ErrorText is empty
// when every command was accepted, else it names the first bad one, whose
// cell is selected and reported in an error box. Replaces "I0", "O0", "A0"
// of ПУ1..ПУ9 by their lower-case letters with a warning each. No write
// leaves a code row: a column of more than 250 commands is refused.
void Translate(Machine& m);

// Checks one non-empty command of unit u at address j. Upper-cases the
// working text and may replace it; on a fault stores the reason in ErrorText
// and reports it, otherwise leaves ErrorText as it was.
void CheckCommand(Machine& m, std::string& text, int u, int j);

// Why translation refuses a command, or None when it accepts it.
enum class CommandFault { None, TooLong, SelfExchange, Unknown, NotForUnit, TooMany };

// What CheckCommand decides about one non-empty command of unit u, without
// touching a machine: the working text it leaves (upper-cased, "I0" of
// ПУ1..ПУ9 replaced by "I"; as written when too long), the fault, and the
// letter of a replacement ("I", "O", "A") or '\0'. Translation and the
// program editor both judge commands through it.
struct CommandCheck {
    std::string text;
    CommandFault fault = CommandFault::None;
    char replaced = '\0';
};
CommandCheck CheckCommandText(std::string_view text, int u);

// The reason as ErrorText holds it, for a command of unit u.
std::string FaultText(CommandFault fault, int u);

// The error box of a bad command: reason, unit, address and the working text.
std::string ProgramErrorText(const std::string& reason, int u, int j, std::string_view text);

// The warning box of a replaced "I0", "O0" or "A0"; letter is 'I', 'O' or 'A'.
std::string ReplacementText(char letter);

// True when word equals one of the blank-separated words of list exactly.
bool InList(std::string_view word, std::string_view list);

// A command as a message quotes it: at most kMostQuotedChars characters, then
// "…", and every control character shown as kUnreadableChar, so that a line of
// a binary file keeps the box narrow and readable.
inline constexpr std::size_t kMostQuotedChars = 60;
inline constexpr std::string_view kUnreadableChar = "·";
std::string QuotedCommand(std::string_view text);

}  // namespace zynt
