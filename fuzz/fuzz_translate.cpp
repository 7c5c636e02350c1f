// An arbitrary program table goes through Translate twice. The input is the
// table in single-byte text: rows end at a line feed, cells within a row end
// at byte 0x1F, and the first ten cells of a row are ПУ0 .. ПУ9.
//
// The table decoded as the loader decodes it must translate exactly as the
// reference says, and the second translation must take the lower-case
// replacements of the first without a word. The same bytes put into the
// table undecoded (never valid UTF-8 in real use) must still translate
// without harm and the same way twice.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "reference.h"
#include "translate.h"

namespace {

using namespace zynt;
using namespace zynt::fuzz;

RawColumns TableFrom(std::string_view bytes) {
    RawColumns cells;
    int address = 0;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        std::string_view row = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        for (int u = 0; u < kUnits; ++u) {
            const std::size_t cut = std::min(row.find('\x1F'), row.size());
            if (cut > 0) {
                cells[u].resize(address + 1);
                cells[u][address] = std::string(row.substr(0, cut));
            }
            if (cut == row.size()) break;
            row.remove_prefix(cut + 1);
        }
        ++address;
    }
    return cells;
}

void Fill(Machine& m, const RawColumns& cells, bool decode) {
    for (int u = 0; u < kUnits; ++u) {
        for (std::size_t j = 0; j < cells[u].size(); ++j) {
            const int row = static_cast<int>(j) + 1;
            while (m.ProgramTable.rowCount() <= row) m.ProgramTable.addRow();
            m.ProgramTable.setCell(u + 1, row, decode ? Decode(cells[u][j]) : cells[u][j]);
        }
    }
}

CodeTable Stale() {
    CodeTable code;
    for (auto& row : code) row.fill(5);  // no command has opcode 5
    return code;
}

void TranslateDecoded(const RawColumns& cells) {
    FuzzUi ui;
    Machine m(ui);
    m.Code = Stale();
    Fill(m, cells, true);

    Translate(m);
    const TranslateOutcome first = ExpectedTranslation(cells, Stale());
    RequireTranslation(m, ui, first);

    ui.clear();
    Translate(m);
    const TranslateOutcome second = ExpectedTranslation(first.cells, first.code);
    Require(std::none_of(second.boxes.begin(), second.boxes.end(),
                         [](const Box& b) { return b.kind == BoxKind::Warning; }),
            "replacements are accepted silently the second time");
    RequireTranslation(m, ui, second);
    Require(second.error == first.error && second.code == first.code,
            "the second translation agrees with the first");
}

void RequireOneErrorAtMostAndLast(const FuzzUi& ui, const Machine& m) {
    const auto errors = std::count_if(ui.boxes.begin(), ui.boxes.end(),
                                      [](const Box& b) { return b.kind == BoxKind::Error; });
    Require(errors <= 1, "at most one error box");
    Require((errors == 1) == !m.ErrorText.empty(), "an error box goes with ErrorText");
    Require(errors == 0 || ui.boxes.back().kind == BoxKind::Error, "the error box comes last");
}

void TranslateRaw(const RawColumns& cells) {
    FuzzUi ui;
    Machine m(ui);
    Fill(m, cells, false);
    Translate(m);
    RequireOneErrorAtMostAndLast(ui, m);
    const std::string error = m.ErrorText;
    const CodeTable code = m.Code;

    ui.clear();
    Translate(m);
    RequireOneErrorAtMostAndLast(ui, m);
    Require(std::none_of(ui.boxes.begin(), ui.boxes.end(),
                         [](const Box& b) { return b.kind == BoxKind::Warning; }),
            "no warning the second time");
    Require(m.ErrorText == error && m.Code == code, "raw cells translate the same twice");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const RawColumns cells = TableFrom(std::string_view(reinterpret_cast<const char*>(data), size));
    TranslateDecoded(cells);
    TranslateRaw(cells);
    return 0;
}
