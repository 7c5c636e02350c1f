// Arbitrary bytes as a program file: LoadProgramBytes must fill the table,
// the panels and the input line as the reference reading of the file says,
// and the Translate that follows must agree with the reference translation.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "loader.h"
#include "reference.h"
#include "translate.h"

namespace {

using namespace zynt;
using namespace zynt::fuzz;

constexpr std::string_view kUntouched = "untouched input line";

void RequireLoaded(const Machine& m, const FuzzUi& ui, const LoadOutcome& want) {
    Require(ui.boxes == want.boxes, "warning boxes of the load");
    Require(m.ProgramTable.rowCount() == want.rowCount, "row count");
    Require(m.PanelVisible == want.panels, "panels");
    Require(m.InputLine == (want.inputLine ? Decode(*want.inputLine) : std::string(kUntouched)),
            "input line");
    for (int u = 0; u < kUnits; ++u) {
        for (int row = 1; row < want.rowCount; ++row) {
            Require(m.ProgramTable.command(u + 1, row) == Decode(RawCell(want.cells, u, row - 1)),
                    "cell");
        }
    }
    const int last = want.rowCount - 1;
    Require(m.ProgramTable.cell(0, last) == ProgramTable::rowHeader(last),
            "header of the last row");
    for (int column = 1; column < ProgramTable::kColumns; ++column) {
        Require(m.ProgramTable.command(column, last).empty(), "the bottom row stays empty");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FuzzUi ui;
    Machine m(ui);
    m.InputLine = kUntouched;
    LoadProgramBytes(m, bytes);
    const LoadOutcome loaded = ExpectedLoad(bytes, ProgramTable::kInitialRows);
    RequireLoaded(m, ui, loaded);

    ui.clear();
    const CodeTable before = m.Code;
    Translate(m);
    RequireTranslation(m, ui, ExpectedTranslation(loaded.cells, before));
    return 0;
}
