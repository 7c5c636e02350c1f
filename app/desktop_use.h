#pragma once

#include <QString>

#include "file_drops.h"
#include "loaded_file.h"
#include "window_set.h"

namespace zynt {

// What a desktop program is expected to do besides its windows: open the file
// it is started with, take dropped files, load the file again with F5 and
// when it changes on disk, and answer to the run keys of the control panel.
class DesktopUse {
public:
    DesktopUse(WindowSet& windows, Machine& machine, RunControl& control, WindowsUi& ui);

    // Loads file as soon as the event loop runs, as if chosen in the dialog.
    void openAtStart(const QString& file);

    LoadedFile& file() { return m_file; }

private:
    ControlPanel& m_panel;
    LoadedFile m_file;
    FileDrops m_drops;
};

}  // namespace zynt
