#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "machine_ui.h"
#include "run_control.h"

class QMessageBox;
class QWidget;
class TForm1;
class TForm2;
class TForm_p0;

namespace zynt {

// What the machine and run control ask of the three windows: unit panels,
// the program table's mark, message boxes, the timer and the open dialog.
class WindowsUi : public MachineUi {
public:
    // The choice of the open dialog, kept from one use to the next.
    struct FileChoice {
        QString path;
        QString filter;
    };

    // The machine exists before its windows; until they are attached only
    // the boxes and the dialog work.
    void attach(RunControl& control, TForm1& panel, TForm_p0& units, TForm2& programs);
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
    void stopTimer() override;
    std::optional<std::string> chooseFile(const std::string& filter) override;
    // A file loaded without the dialog: the dialog opens on it next time.
    void rememberFile(const QString& path) { m_last.path = path; }

protected:
    // The modal parts, apart so that tests can answer them without a modal loop.
    virtual void execBox(QMessageBox& box);
    virtual std::optional<FileChoice> execFileDialog(const QStringList& filters,
                                                     const FileChoice& last);

    QWidget* boxParent() const;

private:
    RunControl* m_control = nullptr;
    TForm1* m_panel = nullptr;
    TForm_p0* m_units = nullptr;
    TForm2* m_programs = nullptr;
    std::function<void()> m_alsoRefresh;
    FileChoice m_last;
};

// "name|pattern|name|pattern…" as Qt's name filters "name (pattern)"; "*.*" becomes "*".
QStringList NameFilters(std::string_view filter);

// A box shows at most this much of its text; the rest is cut off with "…".
inline constexpr std::size_t kBoxTextBytes = 4000;

}  // namespace zynt
