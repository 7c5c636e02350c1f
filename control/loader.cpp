#include "loader.h"

#include <array>
#include <filesystem>

#include "program_file.h"
#include "program_lines.h"
#include "translate.h"
#include "utf8_path.h"

namespace zynt {
namespace {

void SetUnitRange(Machine& m, const LineStep& step) {
    if (step.kind == LineKind::BadHeader)
        m.ui->showBox(BoxKind::Warning, std::string(kBadUnitRangeText));
    for (int u = step.range.first; u <= step.range.last; ++u) m.PanelVisible[u] = true;
}

void AddProgramLine(Machine& m, const LineStep& step) {
    if (step.row == m.ProgramTable.rowCount() - 1) m.ProgramTable.addRow();
    for (int u = step.range.first; u <= step.range.last; ++u)
        m.ProgramTable.setCell(u + 1, step.row, step.text);
}

void loadLines(Machine& m, std::string_view bytes) {
    LineReader reader(bytes);
    WalkProgramLines(reader, [&m](const LineStep& step) {
        switch (step.kind) {
            case LineKind::InputData:
                m.InputLine = step.text;
                break;
            case LineKind::Header:
            case LineKind::BadHeader:
                SetUnitRange(m, step);
                break;
            case LineKind::Command:
                AddProgramLine(m, step);
                break;
            case LineKind::Empty:
            case LineKind::Comment:
            case LineKind::InputDirective:
            case LineKind::Ignored:
            case LineKind::AfterEnd:
                break;
        }
    });
}

// Each unit's command count, by the same walk: a column then takes its size
// once, rather than by doubling, whose freed blocks a page never gets back.
std::array<std::size_t, kUnits> commandCounts(std::string_view bytes) {
    std::array<std::size_t, kUnits> counts{};
    LineReader reader(bytes);
    WalkProgramLines(reader, [&counts](const LineStep& step) {
        if (step.kind != LineKind::Command) return;
        for (int u = step.range.first; u <= step.range.last; ++u) ++counts[u];
    });
    return counts;
}

}  // namespace

LoadResult LoadProgramPath(Machine& m, RunControl& control, const std::string& path) {
    if (!LoadProgramFile(m, path)) return LoadResult::Unreadable;
    Translate(m);
    control.programLoaded();
    return LoadResult::Loaded;
}

void LoadProgramText(Machine& m, RunControl& control, std::string_view bytes,
                     const std::string& name) {
    m.FileName = name;
    LoadProgramBytes(m, bytes);
    Translate(m);
    control.programLoaded();
}

bool LoadProgramFile(Machine& m, const std::string& path) {
    const FileContent file = ReadProgramFile(path);
    if (!file.error.empty()) {
        m.ui->showBox(BoxKind::Error, file.error);
        return false;
    }
    m.FileName = Utf8FromPath(PathFromUtf8(path).filename());
    LoadProgramBytes(m, file.bytes);
    return true;
}

void LoadProgramBytes(Machine& m, std::string_view bytes) {
    m.ProgramTable.clearCommands();
    for (int u = 1; u < kUnits; ++u) m.PanelVisible[u] = false;
    const auto counts = commandCounts(bytes);
    for (int u = 0; u < kUnits; ++u) m.ProgramTable.reserveRows(u, counts[u]);
    loadLines(m, bytes);
}

}  // namespace zynt
