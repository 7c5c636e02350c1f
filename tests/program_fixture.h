#pragma once

// The program as main() builds it, with boxes and the open dialog answered at
// once, for the tests that drive the whole program offscreen.

#include <QAbstractButton>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop_use.h"
#include "window_set.h"

namespace zynt_test {

using zynt::ButtonStates;

constexpr ButtonStates kIdle{.load = true, .start = true, .stop = false, .next = false};
constexpr ButtonStates kRunning{.load = false, .start = false, .stop = true, .next = false};
constexpr ButtonStates kPaused{.load = true, .start = true, .stop = false, .next = true};
constexpr int kVeryFast = 0, kNormal = 2, kVerySlow = 4;
constexpr int kWaitMs = 5000;

// Answers the boxes and the open dialog at once, keeping what they showed.
class TestUi : public zynt::WindowsUi {
public:
    struct Box {
        QMessageBox::Icon icon;
        QString text;
        QMessageBox::StandardButtons buttons;
        bool timerOn;  // the clock timer at the moment the box opened
    };

    std::vector<Box> boxes;
    std::optional<QString> nextFile;  // nothing: the dialog is cancelled
    QStringList shownFilters;
    FileChoice shownLast;
    std::function<void()> onBox;
    const zynt::QtTimerBackend* timer = nullptr;
    int dialogs = 0;  // how often the open dialog was shown

protected:
    void execBox(QMessageBox& box) override {
        boxes.push_back(
            {box.icon(), box.text(), box.standardButtons(), timer && timer->isActive()});
        if (onBox) onBox();
    }
    std::optional<FileChoice> execFileDialog(const QStringList& filters,
                                             const FileChoice& last) override {
        ++dialogs;
        shownFilters = filters;
        shownLast = last;
        if (!nextFile) return std::nullopt;
        return FileChoice{*nextFile, filters.value(1)};
    }
};

// The program as main() builds it, with the test's boxes and dialog.
struct Program {
    Program() { ui.timer = &timer; }

    TestUi ui;
    zynt::QtTimerBackend timer;
    zynt::Workspace work{ui, timer};
    zynt::Machine& m = work.machine();
    zynt::RunControl& control = work.control();
    zynt::WindowSet windows{m, control, ui, timer};
    zynt::DesktopUse desktop{windows, work, ui};
    ControlPanel& f = windows.controlPanel;
    TimelineWindow& timeline = windows.timeline;
    bool byKeys = false;  // press() uses the run keys instead of clicks

    ButtonStates buttons() const {
        return {f.loadButton->isEnabled(), f.startButton->isEnabled(), f.stopButton->isEnabled(),
                f.continueButton->isEnabled()};
    }
    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // A run button of the control panel: clicked, or with byKeys its key
    // pressed wherever the focus stands. Keys need the panel shown and active.
    void press(QAbstractButton* button) {
        if (!byKeys) return click(button);
        const auto [key, modifiers] = keyOf(button);
        QTest::keyClick(f.focusWidget() ? f.focusWidget() : &f, key, modifiers);
    }
    std::pair<Qt::Key, Qt::KeyboardModifiers> keyOf(QAbstractButton* button) const {
        if (button == f.loadButton) return {Qt::Key_O, Qt::ControlModifier};
        if (button == f.startButton) return {Qt::Key_F9, Qt::NoModifier};
        if (button == f.stopButton) return {Qt::Key_Escape, Qt::NoModifier};
        return {Qt::Key_F8, Qt::NoModifier};
    }
    // Shows the control panel, whose placement shows the other two windows.
    bool showAll() {
        f.show();
        return QTest::qWaitFor([this] { return windows.programTable.isVisible(); });
    }
    // Shows the three windows and makes window the active one.
    bool showActive(QWidget& window) {
        f.show();
        if (!QTest::qWaitFor([this] { return windows.programTable.isVisible(); })) return false;
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    // Picks a speed with the keyboard, as a user does.
    void chooseSpeed(int index) {
        while (f.speedList->currentIndex() < index) QTest::keyClick(f.speedList, Qt::Key_Down);
        while (f.speedList->currentIndex() > index) QTest::keyClick(f.speedList, Qt::Key_Up);
    }
    void veryFast() { chooseSpeed(kVeryFast); }
    void load(const QString& path) {
        ui.nextFile = path;
        press(f.loadButton);
    }
    bool idle() const { return !timer.isActive() && f.startButton->isEnabled(); }
};

// Runs the event loop until done() holds, looking every millisecond: ticks
// at the fastest speed come every 10 ms, and QTRY's 50 ms steps would waste
// most of the time.
inline bool WaitFor(const std::function<bool()>& done) {
    QDeadlineTimer deadline(kWaitMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(1);
    }
    return true;
}

inline QString WriteFile(const QTemporaryDir& dir, const char* name, const std::string& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes.data(), qint64(bytes.size()));
    return path;
}

inline QString Examples(const char* name) {
    return QStringLiteral(ZYNT_EXAMPLES "/") + QString::fromLatin1(name);
}

}  // namespace zynt_test
