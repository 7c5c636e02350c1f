#pragma once

#include <QString>

#include "file_drops.h"
#include "loaded_file.h"
#include "program_editor.h"
#include "window_set.h"
#include "workspace.h"

namespace zynt {

// What a desktop program is expected to do besides its windows: open the file
// it is started with, take dropped files, load the file again with F5 and
// when it changes on disk, answer to the run keys of the control panel, and
// let the program file be edited in the program editor (Ctrl+E).
class DesktopUse {
public:
    DesktopUse(WindowSet& windows, Workspace& work, WindowsUi& ui);

    // Loads file as soon as the event loop runs, as if chosen in the dialog;
    // an address that carries a program (the page's "Поделиться") loads
    // that program, unless a file has that very name.
    void openAtStart(const QString& file);

    LoadedFile& file() { return m_file; }
    gui::ProgramEditorWindow& editor() { return m_editor; }
    // Shows the editor, placed at its first showing where it covers the
    // least of the other windows.
    void bringUpEditor();

private:
    void wireEditor(WindowSet& windows);

    WindowSet& m_windows;
    Workspace& m_work;
    WindowsUi& m_ui;
    ControlPanel& m_panel;
    gui::ProgramEditorWindow m_editor;
    bool m_editorPlaced = false;
    LoadedFile m_file;
    FileDrops m_drops;
};

}  // namespace zynt
