#include "desktop_use.h"

#include <QFileInfo>
#include <QTimer>
#include <initializer_list>

#include "window_keys.h"

namespace zynt {

DesktopUse::DesktopUse(WindowSet& windows, Machine& machine, RunControl& control, WindowsUi& ui)
    : m_panel(windows.controlPanel),
      m_file(machine, control, ui, windows.controlPanel,
             [&windows](bool tableTouched) { windows.syncAll(tableTouched); }),
      m_drops([this] { return m_file.mayLoad(); },
              [this](const QString& path) { m_file.load(path); }) {
    windows.controlPanel.setLoadAction([this] { m_file.choose(); });
    AddRunKeys(windows.controlPanel);
    ShowWindowKeysInTips(windows.controlPanel);
    for (QWidget* window : std::initializer_list<QWidget*>{
             &windows.controlPanel, &windows.unitState, &windows.programTable, &windows.timeline}) {
        AddReloadKeys(*window, [this] { m_file.reload(); });
        AddShowWindowKeys(*window, windows.controlPanel);
        m_drops.watch(*window);
    }
}

void DesktopUse::openAtStart(const QString& file) {
    // The full path, so that a later F5 finds the file whatever the folder.
    QTimer::singleShot(0, &m_panel,
                       [this, path = QFileInfo(file).absoluteFilePath()] { m_file.load(path); });
}

}  // namespace zynt
