#include "loaded_file.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <string>

#include "loader.h"

namespace zynt {

LoadedFile::LoadedFile(Machine& machine, RunControl& control, WindowsUi& ui, ControlPanel& panel,
                       std::function<void(bool)> syncAll)
    : m_machine(machine),
      m_control(control),
      m_ui(ui),
      m_panel(panel),
      m_syncAll(std::move(syncAll)) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    QObject::connect(&m_settle, &QTimer::timeout, &m_settle, [this] { settle(); });
    QObject::connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_settle,
                     [this] { m_settle.start(); });
    // An editor that saves by writing a new file and renaming it over the old
    // one, or by deleting and writing anew, takes the file out of the watch:
    // its folder tells when the name is back. Other files of the folder do
    // not count.
    QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_settle, [this] {
        if (!m_watcher.files().contains(m_path)) m_settle.start();
    });
}

void LoadedFile::choose() {
    const auto chosen = m_ui.chooseFile(std::string(kProgramFileFilter));
    if (chosen) loadAndFollow(QString::fromStdString(*chosen));
}

void LoadedFile::load(const QString& path) {
    loadAndFollow(path);
    m_syncAll(true);
}

void LoadedFile::reload() {
    if (!mayLoad()) return;
    if (m_path.isEmpty()) {
        m_panel.loadButton->click();
        return;
    }
    load(m_path);
}

void LoadedFile::loadAndFollow(const QString& path, bool byItself) {
    if (m_mayLoadPath && !m_mayLoadPath(path, byItself)) return;
    if (LoadProgramPath(m_machine, m_control, path.toStdString()) != LoadResult::Loaded) return;
    follow(path);
    if (m_loaded) m_loaded(path, byItself);
}

void LoadedFile::adopt(const QString& path) {
    m_machine.FileName = QFileInfo(path).fileName().toStdString();
    follow(path);
    m_syncAll(false);
}

void LoadedFile::follow(const QString& path) {
    m_ui.rememberFile(path);
    m_panel.markFileChanged(false);
    if (path != m_path) {
        if (!m_watcher.files().isEmpty()) m_watcher.removePaths(m_watcher.files());
        if (!m_watcher.directories().isEmpty()) m_watcher.removePaths(m_watcher.directories());
        m_path = path;
        m_watcher.addPath(QFileInfo(path).absolutePath());
    }
    watchFile();
}

// Watches the file under its name anew, so that a file renamed over the old
// one is the one watched.
void LoadedFile::watchFile() {
    m_watcher.removePath(m_path);
    if (QFileInfo::exists(m_path)) m_watcher.addPath(m_path);
}

void LoadedFile::settle() {
    // A file that is gone is not an error until the user loads it again.
    if (!QFileInfo::exists(m_path)) return;
    // A box or the dialog is open: its answer comes first.
    if (QApplication::activeModalWidget()) {
        m_settle.start();
        return;
    }
    if (m_control.runInProgress()) {
        m_panel.markFileChanged(true);
    } else {
        loadAndFollow(m_path, true);
        m_syncAll(true);
    }
}

}  // namespace zynt
