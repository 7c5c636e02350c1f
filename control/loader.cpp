#include "loader.h"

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

}  // namespace

LoadResult LoadProgramPath(Machine& m, RunControl& control, const std::string& path) {
    if (!LoadProgramFile(m, path)) return LoadResult::Unreadable;
    Translate(m);
    control.programLoaded();
    return LoadResult::Loaded;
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
    loadLines(m, bytes);
}

}  // namespace zynt
