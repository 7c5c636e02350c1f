#pragma once

// A second, deliberately plain reading of the program file and the command
// language, kept in the single-byte terms of the file itself. The fuzz
// targets compare the loader and Translate with it.

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cp1251.h"
#include "fuzz_support.h"
#include "machine.h"

namespace zynt::fuzz {

// Raw cells per unit, address by address, as the file has them.
using RawColumns = std::array<std::vector<std::string>, kUnits>;
using CodeTable = std::array<std::array<Word, kSlots>, kUnits>;

inline std::string Decode(std::string_view raw) {
    std::string out;
    AppendCp1251AsUtf8(out, raw);
    return out;
}

inline std::string RawCell(const RawColumns& cells, int u, int address) {
    const auto& column = cells[u];
    return address < static_cast<int>(column.size()) ? column[address] : std::string();
}

// --- the program file -------------------------------------------------------

struct LoadOutcome {
    RawColumns cells;
    int rowCount = 0;
    PerUnit<bool> panels{};
    std::optional<std::string> inputLine;  // raw
    std::vector<Box> boxes;
};

inline std::vector<std::string> FileLines(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\x1A'));
    std::vector<std::string> lines;
    std::string line;
    for (char c : bytes) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    // A last line without its end still counts; a final empty piece is no line.
    if (!bytes.empty() && bytes.back() != '\n') lines.push_back(line);
    return lines;
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline LoadOutcome ExpectedLoad(std::string_view bytes, int rowCountBefore) {
    LoadOutcome out;
    out.rowCount = rowCountBefore;
    out.panels[0] = true;
    const std::vector<std::string> lines = FileLines(bytes);
    int first = 0, last = 0, row = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line[0] == ';') continue;
        const char second = line.size() > 1 ? static_cast<char>(line[1] | 0x20) : '\0';
        if (line[0] == '>' && second == 'd') {
            out.inputLine = i + 1 < lines.size() ? lines[++i] : std::string();
        } else if (line[0] == '>' && second == 'p') {
            const std::size_t n = line.size();
            if ((n == 3 && IsDigit(line[2])) ||
                (n == 4 && IsDigit(line[2]) && IsDigit(line[3]) && line[3] >= line[2])) {
                first = line[2] - '0';
                last = line[n - 1] - '0';
                row = 0;
            } else {
                out.boxes.push_back(
                    {BoxKind::Warning, "Ошибка в номере ПУ!\nБудет загружено в ПУ0!!!"});
                first = last = 0;
            }
            for (int u = first; u <= last; ++u) out.panels[u] = true;
        } else if (line[0] != '>') {
            ++row;
            if (row == out.rowCount - 1) ++out.rowCount;
            for (int u = first; u <= last; ++u) {
                auto& column = out.cells[u];
                if (static_cast<int>(column.size()) < row) column.resize(row);
                column[row - 1] = line;
            }
        }
    }
    return out;
}

// --- the command language ----------------------------------------------------

struct Verdict {
    std::optional<Word> opcode;
    std::string reason;
    std::string shown;  // the working text on the error box's last line, raw
    char replaced = 0;  // 'I', 'O' or 'A' when a zero partner was dropped
};

inline const std::map<std::string, Word>& CommonCommands() {
    static const std::map<std::string, Word> commands = {
        {"0", 0},   {"1", 1},   {"2", 2},  {"M0", 10}, {"MW", 11},
        {"M+", 12}, {"MR", 13}, {"O", 20}, {"I", 30},  {"A", 40},
    };
    return commands;
}

inline const std::map<std::string, Word>& HubCommands() {
    static const std::map<std::string, Word> commands = [] {
        std::map<std::string, Word> c = {{"R+", 7}, {"R", 8}, {"W", 9}};
        for (int k = 1; k <= 9; ++k) {
            c["O" + std::to_string(k)] = 20 + k;
            c["I" + std::to_string(k)] = 30 + k;
            c["A" + std::to_string(k)] = 40 + k;
        }
        return c;
    }();
    return commands;
}

inline std::string SelfExchange(int u) {
    return "ПУ" + std::to_string(u) + " обменивается сам с собой!";
}

inline Verdict Judge(const std::string& raw, int u) {
    Verdict v;
    if (raw.size() > 2) {
        v.reason = "слишком длинная команда";
        v.shown = raw;
        return v;
    }
    std::string text = raw;
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    v.shown = text;
    if (u == 0 && (text == "I" || text == "O" || text == "A")) {
        v.reason = SelfExchange(0);
        return v;
    }
    if (u != 0 && (text == "I0" || text == "O0" || text == "A0")) {
        v.replaced = text[0];
        text.resize(1);
        v.shown = text;
    }
    for (const char* letter : {"I", "O", "A"}) {
        if (text == letter + std::to_string(u)) {
            v.reason = SelfExchange(u);
            return v;
        }
    }
    if (auto it = CommonCommands().find(text); it != CommonCommands().end()) {
        v.opcode = it->second;
    } else if (auto hub = HubCommands().find(text); hub == HubCommands().end()) {
        v.reason = "неопознана команда";
    } else if (u != 0) {
        v.reason = "команда недопустима для этого ПУ";
    } else {
        v.opcode = hub->second;
    }
    return v;
}

struct TranslateOutcome {
    std::string error;
    std::vector<Box> boxes;
    CodeTable code;
    std::pair<int, int> selection{0, 0};
    RawColumns cells;  // after the replacements
};

// A command as a box quotes it: its first 60 characters, "…" after a cut,
// and a dot for every control character.
inline std::string Quoted(const std::string& utf8) {
    std::string out;
    int characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++characters) {
        if (characters == 60) return out + "…";
        const auto c = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = std::min<std::size_t>(c >= 0xF0   ? 4
                                                         : c >= 0xE0 ? 3
                                                         : c >= 0xC0 ? 2
                                                                     : 1,
                                                         utf8.size() - i);
        if (c < 0x20 || c == 0x7F)
            out += "·";
        else
            out.append(utf8, i, length);
        i += length;
    }
    return out;
}

inline std::string ErrorBox(const std::string& reason, int u, int j, const std::string& shown) {
    return "Ошибка в программе:\n" + reason + "\nПУ" + std::to_string(u) + ", строка " +
           std::to_string(j) + ": " + Quoted(Decode(shown));
}

inline TranslateOutcome ExpectedTranslation(const RawColumns& cells, const CodeTable& before) {
    TranslateOutcome out{.code = before, .cells = cells};
    auto fail = [&](int u, int j, std::string reason, const std::string& shown) {
        out.boxes.push_back({BoxKind::Error, ErrorBox(reason, u, j, shown)});
        out.error = std::move(reason);
        out.selection = {u + 1, j + 1};
    };
    for (int u = 0; u < kUnits; ++u) {
        for (int j = 0;; ++j) {
            const std::string raw = RawCell(cells, u, j);
            if (raw.empty()) {
                out.code[u][j] = EndMark;
                break;
            }
            if (j == kMaxCommands) {
                fail(u, j, "слишком много команд (не больше 250)", raw);
                return out;
            }
            const Verdict v = Judge(raw, u);
            if (v.replaced) {
                out.cells[u][j] = std::string(1, static_cast<char>(v.replaced | 0x20));
                const std::string letter(1, v.replaced);
                out.boxes.push_back({BoxKind::Warning, letter + "0 заменено на " + letter});
            }
            if (!v.opcode) {
                fail(u, j, v.reason, v.shown);
                return out;
            }
            out.code[u][j] = *v.opcode;
        }
    }
    return out;
}

// Compares a translated machine with the expected outcome; ui holds only
// what that translation showed.
inline void RequireTranslation(const Machine& m, const FuzzUi& ui, const TranslateOutcome& want) {
    Require(m.ErrorText == want.error, "ErrorText");
    Require(ui.boxes == want.boxes, "boxes of the translation");
    Require(m.Code == want.code, "code table");
    Require(
        std::pair(m.ProgramTable.selectedColumn(), m.ProgramTable.selectedRow()) == want.selection,
        "selection");
    Require(ui.marks.size() == 1 && ui.marks[0] == want.selection, "one selection mark");
    for (int u = 0; u < kUnits; ++u) {
        for (std::size_t j = 0; j < want.cells[u].size(); ++j) {
            Require(
                m.ProgramTable.command(u + 1, static_cast<int>(j) + 1) == Decode(want.cells[u][j]),
                "cell after translation");
        }
    }
    for (int u = 0; u < kUnits; ++u) {
        const auto& row = m.Code[u];
        const auto end = std::find(row.begin(), row.end(), EndMark) - row.begin();
        Require(m.CodeEnd[u] == end, "CodeEnd stands on the first end mark");
        Require(!want.error.empty() || end < kSlots, "a clean translation ends every row");
    }
}

}  // namespace zynt::fuzz
