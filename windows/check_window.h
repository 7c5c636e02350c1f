#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "cases_file.h"
#include "run_control.h"
#include "task_check.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// "Проверка по заданию": the loaded program against a task's cases, each on a
// fresh machine, one row a case; a failed case chosen runs in the windows up
// to the tick that went wrong.
class CheckWindow : public QWidget {
    Q_OBJECT

public:
    CheckWindow(zynt::Machine& machine, zynt::RunControl& control, QWidget* parent = nullptr);

    // The cases file dialog: a path, or nothing when cancelled.
    void setFileChooser(std::function<std::optional<std::string>()> choose) {
        m_chooseFile = std::move(choose);
    }
    // After a case was run: every window shows the machine, the timeline too.
    void setAfterReplay(std::function<void()> after) { m_afterReplay = std::move(after); }

    // Takes the task from a cases file, as "Файл случаев…" does after its dialog.
    bool chooseTaskFile(const std::string& path);
    // "Проверить".
    void check();
    // Enter or a double click on row r of the table.
    void replay(int row);
    void setZoom(double zoom);

    const zynt::TaskCheck& lastCheck() const { return m_check; }

    QComboBox* TaskList;
    QPushButton* FileButton;
    QPushButton* CheckButton;
    QPlainTextEdit* Statement;
    QTableWidget* Table;
    QLabel* Summary;
    QPlainTextEdit* Why;
    QLabel* Note;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void taskChosen(int index);
    void showStatement();
    void showHeads();
    void fillTable();
    void showWhy();

    zynt::Machine& m_machine;
    zynt::RunControl& m_control;
    std::function<std::optional<std::string>()> m_chooseFile;
    std::function<void()> m_afterReplay;
    std::optional<zynt::CasesFile> m_task;
    std::optional<zynt::CasesFile> m_fileTask;  // the one from a cases file, kept in the list
    zynt::TaskCheck m_check;
};
