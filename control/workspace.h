#pragma once

// The one machine of a face, and every "may I" about it.
//
// A face (the desktop windows, the page) passes the user's loads in and shows
// the answers; none decides from flags of its own. The workspace owns the
// machine, its run control, the editor's document and the file last loaded
// from disk.

#include <string>
#include <string_view>

#include "clock_timer.h"
#include "editor_document.h"
#include "machine.h"
#include "run_control.h"

namespace zynt {

// Where a file to load comes from.
enum class LoadSource {
    Button,   // "Загрузить" and its dialog or picker
    Drop,     // dropped on a window
    Reload,   // F5: the loaded file again
    Example,  // the page's examples list
    Editor,   // "Загрузить в машину"
    Watcher,  // the loaded file changed on disk
};

enum class LoadAnswer {
    Load,
    Refuse,       // a run goes on by itself: nothing changes
    MarkChanged,  // the watched file waits, its name marked, until it loads
};

class Workspace {
public:
    Workspace(MachineUi& ui, TimerBackend& timer);
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    Machine& machine() { return m_machine; }
    const Machine& machine() const { return m_machine; }
    RunControl& control() { return m_control; }
    const RunControl& control() const { return m_control; }
    EditorDocument& editor() { return m_editor; }
    const EditorDocument& editor() const { return m_editor; }

    // Every source follows "Загрузить": refused while it is disabled. A
    // changed file on disk loads by itself only while no run is in progress,
    // since a stopped run could still go on with "Дальше".
    LoadAnswer mayLoad(LoadSource source) const;

    // Loads the file at path (read from disk) when mayLoad(source) allows.
    // True when it was read and loaded; an unreadable file gets its box and
    // changes nothing.
    bool loadPath(LoadSource source, const std::string& path);
    // Loads bytes that carry a file's name but no path (the page's files, the
    // editor's text). False, and nothing changes, when mayLoad refuses.
    bool loadBytes(LoadSource source, std::string_view bytes, const std::string& name);

    // The file that F5 loads again and whose changes on disk are followed:
    // the last one loaded from disk, or the one the machine's text was saved
    // as. Empty before any.
    const std::string& filePath() const { return m_filePath; }
    // The machine's program was saved as path: that is its file now.
    void savedAs(const std::string& path);
    // The file changed on disk: Load means load it again now; MarkChanged
    // that fileChanged() holds until it does.
    LoadAnswer fileChangedOnDisk();
    bool fileChanged() const { return m_fileChanged; }

private:
    void follow(const std::string& path);

    Machine m_machine;
    RunControl m_control;
    EditorDocument m_editor;
    std::string m_filePath;
    bool m_fileChanged = false;
};

}  // namespace zynt
