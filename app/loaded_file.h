#pragma once

#include <QFileSystemWatcher>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "control_panel.h"
#include "windows_ui.h"
#include "workspace.h"

namespace zynt {

// The desktop's side of the workspace's loaded file: the open dialog, F5,
// and the watch on disk. Whether a file loads, and what a change on disk
// does, the workspace says.
class LoadedFile {
public:
    // The quiet time after the last change on disk before the file is read:
    // an editor may write a file in several steps.
    static constexpr int kSettleMs = 150;

    // syncAll brings every window up to date after a load.
    LoadedFile(Workspace& work, WindowsUi& ui, ControlPanel& panel,
               std::function<void(bool tableTouched)> syncAll);

    // "Загрузить": the open dialog, then the chosen file.
    void choose();
    // Loads path, come from source, as if it had been chosen in the dialog.
    void load(const QString& path, LoadSource source = LoadSource::Button);
    // A program carried in a link: bytes with a name but no file. F5 loads
    // it again, as the page's F5 an example, until a file is loaded.
    void loadLinked(const std::string& bytes, const std::string& name);
    // The last loaded file again from disk (or the linked program); with
    // none yet, "Загрузить".
    void reload();

    QString path() const { return QString::fromStdString(m_work.filePath()); }
    // The program the machine holds was saved as path: it is the loaded file now.
    void adopt(const QString& path);

    // Asked before a file is loaded (false leaves everything as it is), and
    // told after it was loaded; byItself: read again as it changed on disk.
    using Guard = std::function<bool(const QString& path, bool byItself)>;
    using Loaded = std::function<void(const QString& path, bool byItself)>;
    void setGuard(Guard mayLoadPath) { m_mayLoadPath = std::move(mayLoadPath); }
    void setOnLoaded(Loaded loaded) { m_loaded = std::move(loaded); }
    void setOnLinkedLoaded(std::function<void(const std::string& bytes)> loaded) {
        m_linkedLoaded = std::move(loaded);
    }

private:
    void loadAndFollow(const QString& path, LoadSource source);
    void follow();
    void watchFile();
    void settle();

    Workspace& m_work;
    WindowsUi& m_ui;
    ControlPanel& m_panel;
    std::function<void(bool)> m_syncAll;
    Guard m_mayLoadPath;
    Loaded m_loaded;
    std::function<void(const std::string&)> m_linkedLoaded;
    struct Linked {
        std::string bytes;
        std::string name;
    };
    std::optional<Linked> m_linked;  // the program last loaded from a link
    QString m_watched;  // the file under watch; empty until a file was read
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
};

}  // namespace zynt
