#include "recording_ui.h"

namespace zynt {

void RecordingUi::showBox(BoxKind kind, const std::string& text) {
    boxes.push_back({kind, text});
    if (onBox) onBox(boxes.back());
}

void SetColumn(Machine& m, int u, const std::vector<std::string>& commands) {
    for (std::size_t j = 0; j < commands.size(); ++j) {
        while (m.ProgramTable.rowCount() <= static_cast<int>(j) + 1) m.ProgramTable.addRow();
        m.ProgramTable.setCell(u + 1, static_cast<int>(j) + 1, commands[j]);
    }
}

}  // namespace zynt
