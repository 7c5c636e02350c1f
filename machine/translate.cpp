#include "translate.h"

#include <algorithm>

namespace zynt {
namespace {

constexpr std::string_view kCommonList = "1 2 0 M0 MW M+ MR O I A ";
constexpr std::string_view kUnit0List =
    "R R+ W O1 O2 O3 O4 O5 O6 O7 O8 O9 I1 I2 I3 I4 I5 I6 I7 I8 I9 A1 A2 A3 A4 A5 A6 A7 A8 A9 ";

// Characters, not bytes: the texts are UTF-8. Stops counting past the limit.
bool longerThan(std::string_view text, std::size_t limit) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80 && ++count > limit) return true;
    }
    return false;
}

// Bytes of a UTF-8 character that starts with this byte.
std::size_t charLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

void upperLatin(std::string& text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
}

// Makes (column, row) the program table's whole selection; (0, 0) marks no command.
void SelectCell(Machine& m, int column, int row) {
    m.ProgramTable.setSelection(column, row);
    m.ui->markCell(column, row);
}

// Selects the bad cell and shows the three-line error box.
void ReportProgramError(Machine& m, const std::string& text, int u, int j) {
    const GridCell cell = ProgramTable::cellOf(u, j);
    SelectCell(m, cell.column, cell.row);
    m.ui->showBox(BoxKind::Error, ProgramErrorText(m.ErrorText, u, j, text));
}

bool fault(Machine& m, std::string& text, int u, int j, std::string reason) {
    m.ErrorText = std::move(reason);
    ReportProgramError(m, text, u, j);
    return true;
}

// The letter whose "0" form of ПУ1..ПУ9 stands for the bare letter, or '\0'.
char zeroPartnerLetter(std::string_view text) {
    if (text.size() != 2 || text[1] != '0') return '\0';
    return text[0] == 'I' || text[0] == 'O' || text[0] == 'A' ? text[0] : '\0';
}

Opcode kindOf(char first, char second) {
    switch (first) {
        case '0':
            return Opcode::Clear;
        case '1':
            return Opcode::AddOne;
        case '2':
            return Opcode::Double;
        case 'R':
            return second == '+' ? Opcode::ReadAdd : Opcode::Read;
        case 'W':
            return Opcode::Write;
        case 'M':
            switch (second) {
                case '0':
                    return Opcode::MemClear;
                case 'W':
                    return Opcode::MemStore;
                case '+':
                    return Opcode::MemAdd;
                default:
                    return Opcode::MemLoad;
            }
        case 'O':
            return Opcode::Send;
        case 'I':
            return Opcode::Receive;
        default:
            return Opcode::ReceiveAdd;
    }
}

// The opcode of a command that CheckCommand accepted.
Word opcodeOf(std::string_view text) {
    const char first = text[0];
    const char second = text.size() > 1 ? text[1] : '\0';
    const Opcode kind = kindOf(first, second);
    const bool partnered = IsExchange(Encode(kind)) && second != '\0';
    return Encode(kind, partnered ? second - '0' : 0);
}

// Keeps CodeEnd on the row's first end mark at every write: a pending tick
// may run while one of the translation's boxes is open.
void setSlot(Machine& m, int u, int j, Word op) {
    auto& row = m.Code[u];
    row[j] = op;
    if (op == EndMark) {
        m.CodeEnd[u] = std::min(m.CodeEnd[u], j);
    } else if (j == m.CodeEnd[u]) {
        m.CodeEnd[u] =
            static_cast<int>(std::find(row.begin() + j + 1, row.end(), EndMark) - row.begin());
    }
}

// Translates unit u's column; false when it stopped on a bad command.
bool translateColumn(Machine& m, int u) {
    for (int j = 0;; ++j) {
        std::string text(m.ProgramTable.commandAt(u, j));
        if (text.empty()) {
            setSlot(m, u, j, EndMark);
            return true;
        }
        if (j == kMaxCommands) {
            fault(m, text, u, j, FaultText(CommandFault::TooMany, u));
            return false;
        }
        CheckCommand(m, text, u, j);
        if (!m.ErrorText.empty()) return false;
        setSlot(m, u, j, opcodeOf(text));
    }
}

}  // namespace

bool InList(std::string_view word, std::string_view list) {
    while (!list.empty()) {
        const std::size_t space = list.find(' ');
        if (list.substr(0, space) == word) return true;
        if (space == std::string_view::npos) return false;
        list.remove_prefix(space + 1);
    }
    return false;
}

CommandCheck CheckCommandText(std::string_view written, int u) {
    CommandCheck check{std::string(written)};
    std::string& text = check.text;
    if (longerThan(text, 2)) {
        check.fault = CommandFault::TooLong;
        return check;
    }
    upperLatin(text);
    if (u == 0 && (text == "I" || text == "O" || text == "A")) {
        check.fault = CommandFault::SelfExchange;
        return check;
    }
    if (u != 0 && (check.replaced = zeroPartnerLetter(text)) != '\0') text.resize(1);
    const std::string digit = std::to_string(u);
    if (text == "I" + digit || text == "O" + digit || text == "A" + digit) {
        check.fault = CommandFault::SelfExchange;
    } else if (InList(text, kCommonList)) {
        check.fault = CommandFault::None;
    } else if (!InList(text, kUnit0List)) {
        check.fault = CommandFault::Unknown;
    } else if (u != 0) {
        check.fault = CommandFault::NotForUnit;
    }
    return check;
}

std::string FaultText(CommandFault fault, int u) {
    switch (fault) {
        case CommandFault::None:
            return {};
        case CommandFault::TooLong:
            return "слишком длинная команда";
        case CommandFault::SelfExchange:
            return "ПУ" + std::to_string(u) + " обменивается сам с собой!";
        case CommandFault::Unknown:
            return "неопознана команда";
        case CommandFault::NotForUnit:
            return "команда недопустима для этого ПУ";
        case CommandFault::TooMany:
            return "слишком много команд (не больше 250)";
    }
    return {};
}

std::string ProgramErrorText(const std::string& reason, int u, int j, std::string_view text) {
    return "Ошибка в программе:\n" + reason + "\nПУ" + std::to_string(u) + ", строка " +
           std::to_string(j) + ": " + QuotedCommand(text);
}

std::string ReplacementText(char letter) {
    return std::string(1, letter) + "0 заменено на " + std::string(1, letter);
}

void CheckCommand(Machine& m, std::string& text, int u, int j) {
    CommandCheck check = CheckCommandText(text, u);
    text = std::move(check.text);
    if (check.replaced != '\0') {
        m.ProgramTable.setCommandAt(u, j,
                                    std::string(1, static_cast<char>(check.replaced - 'A' + 'a')));
        m.ui->showBox(BoxKind::Warning, ReplacementText(check.replaced));
    }
    if (check.fault != CommandFault::None) fault(m, text, u, j, FaultText(check.fault, u));
}

std::string QuotedCommand(std::string_view text) {
    std::string quoted;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size(); ++shown) {
        if (shown == kMostQuotedChars) return quoted + "…";
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = std::min(charLength(lead), text.size() - i);
        if (lead < 0x20 || lead == 0x7F) {
            quoted += kUnreadableChar;
        } else {
            quoted.append(text.substr(i, length));
        }
        i += length;
    }
    return quoted;
}

void Translate(Machine& m) {
    m.ErrorText.clear();
    bool clean = true;
    for (int u = 0; u < kUnits && clean; ++u) clean = translateColumn(m, u);
    if (clean) SelectCell(m, 0, 0);
}

}  // namespace zynt
