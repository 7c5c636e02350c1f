#include "window_set.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "loader.h"
#include "placement_rule.h"
#include "timeline_placement.h"
#include "window_style.h"

namespace zynt {
namespace {

// How long to wait for the window manager to frame the control panel.
constexpr int kFrameTries = 25;
constexpr int kFrameTryMs = 20;

bool Framed(const QWidget& window) {
    return window.frameGeometry().size() != window.size();
}

}  // namespace

// Form_p0 keeps a reference to Form2, which is created after it as start-up
// demands; it uses the reference only when a button is clicked.
WindowSet::WindowSet(Machine& machine, RunControl& control, WindowsUi& ui, QtTimerBackend& timer)
    : Form1(machine, control),
      Form_p0(machine, Form2),
      Form2(machine),
      Form3(machine, control),
      m_control(control) {
    ui.attach(Form1, Form_p0, Form2);
    // The chosen file alone; the desktop's use follows it on disk instead.
    Form1.setLoadAction([&machine, &control, &ui] {
        if (const auto path = ui.chooseFile(std::string(kProgramFileFilter)))
            LoadProgramPath(machine, control, *path);
    });
    Form1.setOtherWindows(&Form_p0, &Form2);
    Form1.setTimelineWindow([this] { bringUpTimeline(); });
    m_syncAll = [this, &ui](bool tableTouched) {
        ui.syncAll(tableTouched);
        Form3.refreshLive();
    };
    Form1.setSyncAll(m_syncAll);
    Form3.setSyncAll(m_syncAll);
    timer.setOnTimeout([this] { clockEvent(); });
    QObject::connect(&Form1, &TForm1::firstShown, &Form1, [this] {
        // The frame exists only once the window system has mapped the window.
        QTimer::singleShot(0, &Form1, [this] { placeOnceFramed(kFrameTries); });
    });
}

void WindowSet::clockEvent() {
    m_control.Timer1Timer();
    m_syncAll(false);
}

void WindowSet::placeOnceFramed(int triesLeft) {
    // Only X11 frames windows after showing them; elsewhere the frame is known or absent.
    const bool mayGetFrame = QGuiApplication::platformName() == QLatin1String("xcb");
    if (mayGetFrame && !Framed(Form1) && triesLeft > 0) {
        QTimer::singleShot(kFrameTryMs, &Form1,
                           [this, triesLeft] { placeOnceFramed(triesLeft - 1); });
        return;
    }
    place();
}

void WindowSet::place() {
    // All three windows have the same fixed border, so the control panel's
    // frame tells the outer size of the two that are not shown yet.
    const QSize frame = Form1.frameGeometry().size() - Form1.size();
    const auto outer = [&frame](const QWidget& w) {
        return WindowSize{w.width() + frame.width(), w.height() + frame.height()};
    };
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const Placement p = PlacementRule(screen.width(), outer(Form1), outer(Form_p0), outer(Form2));
    const auto moveTo = [&screen](QWidget& w, WindowPos pos) {
        w.move(screen.left() + pos.left, screen.top() + pos.top);
    };
    moveTo(Form1, p.panel);
    moveTo(Form_p0, p.units);
    moveTo(Form2, p.programs);
    Form_p0.show();
    Form_p0.raise();
    Form2.show();
    Form2.raise();
}

void WindowSet::bringUpTimeline() {
    if (!m_timelinePlaced) {
        m_timelinePlaced = true;
        const QSize frame = Form1.frameGeometry().size() - Form1.size();
        const QRect units = Form_p0.frameGeometry();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const TimelinePlace place =
            TimelinePlacement({units.left(), units.top(), units.width(), units.height()},
                              {frame.width(), frame.height()},
                              {screen.left(), screen.top(), screen.width(), screen.height()},
                              TForm3::kMinClientHeight);
        Form3.resize(place.client.width, place.client.height);
        Form3.move(place.pos.left, place.pos.top);
    }
    gui::BringUp(Form3);
}

}  // namespace zynt
