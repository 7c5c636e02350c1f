#include "loaded_file.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <string>

#include "loader.h"

namespace zynt {

LoadedFile::LoadedFile(Workspace& work, WindowsUi& ui, ControlPanel& panel,
                       std::function<void(bool)> syncAll)
    : m_work(work), m_ui(ui), m_panel(panel), m_syncAll(std::move(syncAll)) {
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
        if (!m_watcher.files().contains(m_watched)) m_settle.start();
    });
}

void LoadedFile::choose() {
    const auto chosen = m_ui.chooseFile(std::string(kProgramFileFilter));
    if (chosen) loadAndFollow(QString::fromStdString(*chosen), LoadSource::Button);
}

void LoadedFile::load(const QString& path, LoadSource source) {
    loadAndFollow(path, source);
    m_syncAll(true);
}

void LoadedFile::loadLinked(const std::string& bytes, const std::string& name) {
    if (m_mayLoadPath && !m_mayLoadPath(QString(), false)) return;
    if (!m_work.loadBytes(LoadSource::Button, bytes, name)) return;
    m_linked = Linked{bytes, name};
    if (m_linkedLoaded) m_linkedLoaded(bytes);
    m_syncAll(true);
}

void LoadedFile::reload() {
    if (m_work.mayLoad(LoadSource::Reload) != LoadAnswer::Load) return;
    if (m_linked) {
        const Linked linked = *m_linked;
        loadLinked(linked.bytes, linked.name);
        return;
    }
    if (m_work.filePath().empty()) {
        m_panel.loadButton->click();
        return;
    }
    load(path(), LoadSource::Reload);
}

void LoadedFile::loadAndFollow(const QString& path, LoadSource source) {
    if (m_work.mayLoad(source) != LoadAnswer::Load) return;
    const bool byItself = source == LoadSource::Watcher;
    if (m_mayLoadPath && !m_mayLoadPath(path, byItself)) return;
    if (!m_work.loadPath(source, path.toStdString())) return;
    m_linked.reset();
    follow();
    if (m_loaded) m_loaded(path, byItself);
}

void LoadedFile::adopt(const QString& path) {
    m_linked.reset();
    m_work.savedAs(path.toStdString());
    follow();
    m_syncAll(false);
}

void LoadedFile::follow() {
    const QString path = this->path();
    m_ui.rememberFile(path);
    m_panel.markFileChanged(m_work.fileChanged());
    if (path != m_watched) {
        if (!m_watcher.files().isEmpty()) m_watcher.removePaths(m_watcher.files());
        if (!m_watcher.directories().isEmpty()) m_watcher.removePaths(m_watcher.directories());
        m_watched = path;
        m_watcher.addPath(QFileInfo(path).absolutePath());
    }
    watchFile();
}

// Watches the file under its name anew, so that a file renamed over the old
// one is the one watched.
void LoadedFile::watchFile() {
    m_watcher.removePath(m_watched);
    if (QFileInfo::exists(m_watched)) m_watcher.addPath(m_watched);
}

void LoadedFile::settle() {
    // A file that is gone is not an error until the user loads it again.
    if (!QFileInfo::exists(m_watched)) return;
    // A box or the dialog is open: its answer comes first.
    if (QApplication::activeModalWidget()) {
        m_settle.start();
        return;
    }
    if (m_work.fileChangedOnDisk() == LoadAnswer::Load) {
        loadAndFollow(m_watched, LoadSource::Watcher);
        m_syncAll(true);
    } else {
        m_panel.markFileChanged(m_work.fileChanged());
    }
}

}  // namespace zynt
