#include "workspace.h"

#include "loader.h"
#include "utf8_path.h"

namespace zynt {

Workspace::Workspace(MachineUi& ui, TimerBackend& timer)
    : m_machine(ui), m_control(m_machine, timer) {}

LoadAnswer Workspace::mayLoad(LoadSource source) const {
    if (source == LoadSource::Watcher && m_control.runInProgress()) return LoadAnswer::MarkChanged;
    return m_control.buttons().load ? LoadAnswer::Load : LoadAnswer::Refuse;
}

bool Workspace::loadPath(LoadSource source, const std::string& path) {
    if (mayLoad(source) != LoadAnswer::Load) return false;
    if (LoadProgramPath(m_machine, m_control, path) != LoadResult::Loaded) return false;
    follow(path);
    return true;
}

bool Workspace::loadBytes(LoadSource source, std::string_view bytes, const std::string& name) {
    if (mayLoad(source) != LoadAnswer::Load) return false;
    LoadProgramText(m_machine, m_control, bytes, name);
    if (source == LoadSource::Editor) m_editor.loadedIntoMachine(std::string(bytes));
    return true;
}

void Workspace::savedAs(const std::string& path) {
    m_machine.FileName = Utf8FromPath(PathFromUtf8(path).filename());
    follow(path);
}

LoadAnswer Workspace::fileChangedOnDisk() {
    const LoadAnswer answer = mayLoad(LoadSource::Watcher);
    if (answer == LoadAnswer::MarkChanged) m_fileChanged = true;
    return answer;
}

void Workspace::follow(const std::string& path) {
    m_filePath = path;
    m_fileChanged = false;
}

}  // namespace zynt
