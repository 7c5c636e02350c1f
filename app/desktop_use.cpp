#include "desktop_use.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <initializer_list>

#include "control_panel_layout.h"
#include "editor_placement.h"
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
                                         &m_editor}) {
        AddReloadKeys(*window, [this] { m_file.reload(); });
        AddShowWindowKeys(*window, windows.controlPanel);
        AddEditorKey(*window, [this] { bringUpEditor(); });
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
        const QSize frame = m_panel.frameGeometry().size() - m_panel.size();
        std::vector<Box> others;
        for (const QWidget* w : std::initializer_list<const QWidget*>{
                 &m_panel, &m_windows.unitState, &m_windows.programTable, &m_windows.timeline,
                 &m_windows.stats}) {
            const QRect r = w->frameGeometry();
            if (w->isVisible()) others.push_back({r.left(), r.top(), r.width(), r.height()});
        }
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Where the run controls stand now, at whatever zoom.
        QRect run;
        for (const char* name : layout::kRunControls) {
            const auto* control = m_panel.findChild<QWidget*>(QString::fromLatin1(name));
            if (control) run |= QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
        }
        const Box place = EditorPlacement(
            {screen.left(), screen.top(), screen.width(), screen.height()},
            m_editor.width() + frame.width(), m_editor.height() + frame.height(), others,
            {{run.left(), run.top(), run.width(), run.height()}});
        m_editor.resize(place.width - frame.width(), place.height - frame.height());
        m_editor.move(place.left, place.top);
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
