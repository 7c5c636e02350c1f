#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "machine_ui.h"

class QMessageBox;
class QWidget;
class ControlPanel;
class ProgramTableWindow;
class UnitStateWindow;

namespace zynt {

// What the machine and run control ask of the three windows: unit panels,
// the program table's mark and message boxes; and the open dialog of "Загрузить".
class WindowsUi : public MachineUi {
public:
    // The choice of the open dialog, kept from one use to the next.
    struct FileChoice {
        QString path;
        QString filter;
    };

    // The machine exists before its windows; until they are attached only
    // the boxes and the dialog work.
    void attach(ControlPanel& panel, UnitStateWindow& units, ProgramTableWindow& programs);
    // A further window that syncAll refreshes after the three.
    void alsoRefresh(std::function<void()> refresh) { m_alsoRefresh = std::move(refresh); }

    // Every window shows the machine as it stands; tableTouched (a load or a
    // translation may have run) also rereads the program table and the input line.
    void syncAll(bool tableTouched = false);

    void ShowUnit(int u) override;
    void markCell(int column, int row) override;
    // The windows show the state first, so that the buttons and lights behind
    // the box are those of the moment it reports.
    void showBox(BoxKind kind, const std::string& text) override;
    // The open-file dialog: a full path, or nothing when cancelled.
    std::optional<std::string> chooseFile(const std::string& filter);
    // A file loaded without the dialog: the dialog opens on it next time.
    void rememberFile(const QString& path) { m_last.path = path; }

protected:
    // The modal parts, apart so that tests can answer them without a modal loop.
    virtual void execBox(QMessageBox& box);
    virtual std::optional<FileChoice> execFileDialog(const QStringList& filters,
                                                     const FileChoice& last);

    QWidget* boxParent() const;

private:
    ControlPanel* m_panel = nullptr;
    UnitStateWindow* m_units = nullptr;
    ProgramTableWindow* m_programs = nullptr;
    std::function<void()> m_alsoRefresh;
    FileChoice m_last;
};

// "name|pattern|name|pattern…" as Qt's name filters "name (pattern)"; "*.*" becomes "*".
QStringList NameFilters(std::string_view filter);

}  // namespace zynt
