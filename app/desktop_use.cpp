#include "desktop_use.h"

#include <QFileInfo>
#include <QTimer>
#include <initializer_list>

#include "least_covering_place.h"
#include "link_inflate.h"
#include "window_keys.h"
#include "window_style.h"

namespace zynt {

DesktopUse::DesktopUse(WindowSet& windows, Workspace& work, WindowsUi& ui)
    : m_windows(windows),
      m_work(work),
      m_ui(ui),
      m_panel(windows.controlPanel),
      m_editor(work.editor()),
      m_file(work, ui, windows.controlPanel,
             [&windows](bool tableTouched) { windows.syncAll(tableTouched); }),
      m_drops([this] { return m_work.mayLoad(LoadSource::Drop) == LoadAnswer::Load; },
              [this](const QString& path) { m_file.load(path, LoadSource::Drop); }) {
    windows.controlPanel.setLoadAction([this] { m_file.choose(); });
    AddRunKeys(windows.controlPanel);
    ShowWindowKeysInTips(windows.controlPanel);
    for (QWidget* window :
         std::initializer_list<QWidget*>{&windows.controlPanel, &windows.unitState,
                                         &windows.programTable, &windows.timeline, &windows.stats,
                                         &windows.check,
                                         &m_editor}) {
        AddReloadKeys(*window, [this] { m_file.reload(); });
        AddShowWindowKeys(*window, windows.controlPanel);
        AddEditorKey(*window, [this] { bringUpEditor(); });
        AddCheckKey(*window, [&windows] { windows.bringUpCheck(); });
        AddZoomKeys(*window, windows.zoom);
        m_drops.watch(*window);
    }
    wireEditor(windows);
    windows.zoom.follow(m_editor, [this](double z) { m_editor.setZoom(z); });
}

void DesktopUse::wireEditor(WindowSet& windows) {
    m_editor.mayLoad = [this] { return m_work.mayLoad(LoadSource::Editor) == LoadAnswer::Load; };
    m_editor.loadBytes = [this](const std::string& bytes, const std::string& name) {
        if (m_work.loadBytes(LoadSource::Editor, bytes, name)) m_windows.syncAll(true);
    };
    m_editor.markCells = [&windows](int first, int last, int address) {
        windows.programTable.markCells(first, last, address);
    };
    m_editor.machineFileSaved = [this](const QString& path) { m_file.adopt(path); };
    m_file.setGuard([this](const QString& path, bool byItself) {
        return m_editor.mayLoadFile(path, byItself);
    });
    m_file.setOnLoaded(
        [this](const QString& path, bool byItself) { m_editor.followLoadedFile(path, byItself); });
    m_file.setOnLinkedLoaded([this](const std::string& bytes) { m_editor.followLoadedBytes(bytes); });
    m_panel.setMayClose([this] { return m_editor.mayDiscardChanges(); });
    QObject::connect(&windows.programTable, &ProgramTableWindow::commandSelected, &m_editor,
                     [this](int unit, int address) { m_editor.goToCell(unit, address); });
    QObject::connect(&windows.programTable, &ProgramTableWindow::editRequested, &m_editor,
                     [this](int unit, int address) {
                         bringUpEditor();
                         m_editor.goToCell(unit, address);
                     });
}

void DesktopUse::bringUpEditor() {
    if (!m_editorPlaced) {
        m_editorPlaced = true;
        PlaceCoveringLeast(m_editor, m_panel,
                           {&m_panel, &m_windows.unitState, &m_windows.programTable,
                            &m_windows.timeline, &m_windows.stats, &m_windows.check});
    }
    gui::BringUp(m_editor);
}

void DesktopUse::openAtStart(const QString& file) {
    if (!QFileInfo::exists(file)) {
        LinkedProgram linked = ProgramFromLink(file.toStdString());
        if (linked.found) {
            QTimer::singleShot(0, &m_panel, [this, linked = std::move(linked)] {
                if (!linked.error.empty()) return m_ui.showBox(BoxKind::Error, linked.error);
                m_file.loadLinked(linked.bytes, LinkProgramName(linked.task));
            });
            return;
        }
    }
    // The full path, so that a later F5 finds the file whatever the folder.
    QTimer::singleShot(0, &m_panel,
                       [this, path = QFileInfo(file).absoluteFilePath()] { m_file.load(path); });
}

}  // namespace zynt
