#pragma once

#include <QComboBox>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>
#include <vector>

#include "window_set.h"

namespace zynt {

// The windows' UI with the boxes and the open dialog answered at once.
class AnsweringUi : public WindowsUi {
public:
    std::vector<QString> boxes;
    std::optional<QString> nextFile;  // nothing: the dialog is cancelled

protected:
    void execBox(QMessageBox& box) override { boxes.push_back(box.text()); }
    std::optional<FileChoice> execFileDialog(const QStringList& filters,
                                             const FileChoice&) override {
        if (!nextFile) return std::nullopt;
        return FileChoice{*nextFile, filters.value(0)};
    }
};

// The whole program as main() builds it, all four windows.
struct WholeProgram {
    AnsweringUi ui;
    QtTimerBackend timer;
    Machine m{ui};
    RunControl control{m, timer};
    WindowSet windows{m, control, ui, timer};
    TForm1& f = windows.Form1;
    TForm3& timeline = windows.Form3;

    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void load(const QString& path) {
        ui.nextFile = path;
        click(f.BitBtn3);
    }
    // "очень быстро", as the user picks it.
    void veryFast() {
        while (f.ComboBox1->currentIndex() > 0) QTest::keyClick(f.ComboBox1, Qt::Key_Up);
    }
    bool idle() const { return !timer.isActive() && f.BitBtn1->isEnabled(); }
};

// Runs the event loop until done() holds, looking every millisecond.
inline bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(1);
    }
    return true;
}

}  // namespace zynt
