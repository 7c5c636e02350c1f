#include "loader.h"

#include <filesystem>

#include "program_file.h"
#include "translate.h"
#include "utf8_path.h"

namespace zynt {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool secondIs(std::string_view line, char upper) {
    return line.size() > 1 && line[0] == '>' && (line[1] == upper || line[1] == upper - 'A' + 'a');
}

void loadLines(Machine& m, std::string_view bytes) {
    LineReader reader(bytes);
    LoaderState state;
    while (!reader.atEnd()) {
        const std::string line = reader.next();
        if (line.empty() || line[0] == ';') continue;
        if (secondIs(line, 'D')) {
            m.InputLine = reader.next();
        } else if (secondIs(line, 'P')) {
            SetUnitRange(m, state, line);
        } else if (line[0] != '>') {
            AddProgramLine(m, state, line);
        }
    }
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

void SetUnitRange(Machine& m, LoaderState& state, std::string_view line) {
    const bool valid = (line.size() == 3 || line.size() == 4) && isDigit(line[2]) &&
                       (line.size() == 3 || (isDigit(line[3]) && line[3] >= line[2]));
    if (valid) {
        state.first = line[2] - '0';
        state.last = line.size() == 4 ? line[3] - '0' : state.first;
        state.row = 0;
    } else {
        m.ui->showBox(BoxKind::Warning, "Ошибка в номере ПУ!\nБудет загружено в ПУ0!!!");
        state.first = state.last = 0;
    }
    for (int u = state.first; u <= state.last; ++u) m.PanelVisible[u] = true;
}

void AddProgramLine(Machine& m, LoaderState& state, std::string_view line) {
    ++state.row;
    if (state.row == m.ProgramTable.rowCount() - 1) m.ProgramTable.addRow();
    for (int u = state.first; u <= state.last; ++u) m.ProgramTable.setCell(u + 1, state.row, line);
}

}  // namespace zynt
