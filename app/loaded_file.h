#pragma once

#include <QFileSystemWatcher>
#include <QString>
#include <QTimer>
#include <functional>

#include "control_panel.h"
#include "machine.h"
#include "run_control.h"
#include "windows_ui.h"

namespace zynt {

// The program file loaded last. Loads a file as "Загрузить" does after the
// dialog, loads it again on request, and follows it on disk: a change loads
// it again by itself while no run is in progress, and during a run only
// marks its name in FN1.
class LoadedFile {
public:
    // The quiet time after the last change on disk before the file is read:
    // an editor may write a file in several steps.
    static constexpr int kSettleMs = 150;

    // syncAll brings every window up to date after a load.
    LoadedFile(Machine& machine, RunControl& control, WindowsUi& ui, ControlPanel& panel,
               std::function<void(bool tableTouched)> syncAll);

    // "Загрузить": the open dialog, then the chosen file.
    void choose();
    // Loads path as if it had been chosen in the dialog.
    void load(const QString& path);
    // The last loaded file again from disk; with none yet, "Загрузить".
    // Like "Загрузить", it does nothing while a run goes on automatically.
    void reload();
    // Whether "Загрузить" can be pressed now.
    bool mayLoad() const { return m_control.buttons().load; }

    const QString& path() const { return m_path; }
    // The program the machine holds was saved as path: it is the loaded file now.
    void adopt(const QString& path);

    // Asked before a file is loaded (false leaves everything as it is), and
    // told after it was loaded; byItself: read again as it changed on disk.
    using Guard = std::function<bool(const QString& path, bool byItself)>;
    using Loaded = std::function<void(const QString& path, bool byItself)>;
    void setGuard(Guard mayLoadPath) { m_mayLoadPath = std::move(mayLoadPath); }
    void setOnLoaded(Loaded loaded) { m_loaded = std::move(loaded); }

private:
    void loadAndFollow(const QString& path, bool byItself = false);
    void follow(const QString& path);
    void watchFile();
    void settle();

    Machine& m_machine;
    RunControl& m_control;
    WindowsUi& m_ui;
    ControlPanel& m_panel;
    std::function<void(bool)> m_syncAll;
    Guard m_mayLoadPath;
    Loaded m_loaded;
    QString m_path;  // empty until a file was read
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
};

}  // namespace zynt
