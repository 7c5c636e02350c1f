#include "window_set.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "check_texts.h"
#include "least_covering_place.h"
#include "loader.h"
#include "control_panel_layout.h"
#include "layout_builder.h"
#include "placement_rule.h"
#include "program_table_layout.h"
#include "unit_state_layout.h"
#include "timeline_placement.h"
#include "zoom_steps.h"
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

// The unit state window keeps a reference to the program table window, which
// is created after it as start-up demands; it uses the reference only when a
// button is clicked.
WindowSet::WindowSet(Machine& machine, RunControl& control, WindowsUi& ui, QtTimerBackend& timer)
    : controlPanel(machine, control),
      unitState(machine, programTable),
      programTable(machine),
      timeline(machine, control),
      stats(machine, control),
      check(machine, control),
      m_control(control) {
    ui.attach(controlPanel, unitState, programTable);
    const std::pair<QWidget*, const layout::WindowLayout*> fixed[] = {
        {&controlPanel, &layout::ControlPanelLayout()},
        {&unitState, &layout::UnitStateLayout()},
        {&programTable, &layout::ProgramTableLayout()},
    };
    for (const auto& [window, table] : fixed)
        zoom.follow(*window, [window, table](double z) { gui::ScaleControls(*window, *table, z); });
    zoom.follow(timeline, [this](double z) { timeline.setZoom(z); });
    zoom.follow(stats, [this](double z) { stats.setZoom(z); });
    // A new scale lays the windows out again by the same rules as at start-up.
    zoom.setOnChanged([this] { rearrange(); });
    // The chosen file alone; the desktop's use follows it on disk instead.
    controlPanel.setLoadAction([&machine, &control, &ui] {
        if (const auto path = ui.chooseFile(std::string(kProgramFileFilter)))
            LoadProgramPath(machine, control, *path);
    });
    controlPanel.setOtherWindows(&unitState, &programTable);
    controlPanel.setTimelineWindow([this] { bringUpTimeline(); });
    QObject::connect(controlPanel.statsButton, &QToolButton::clicked, &stats,
                     [this] { bringUpStats(); });
    stats.setOnWaitsChosen([this](int unit) {
        timeline.setWaitsOf(unit);
        // The marks are drawn in the timeline: a hidden one comes up, a shown
        // one stays where it is, so that the bars keep the focus.
        if (unit >= 0 && !timeline.isVisible()) bringUpTimeline();
    });
    // The boxes sync the windows too: the timeline must agree with the panel behind them.
    ui.alsoRefresh([this] {
        timeline.refreshLive();
        stats.refreshLive();
    });
    m_syncAll = [&ui](bool tableTouched) { ui.syncAll(tableTouched); };
    controlPanel.setSyncAll(m_syncAll);
    timeline.setSyncAll(m_syncAll);
    timer.setOnTimeout([this] { onClockTimer(); });
    zoom.follow(check, [this](double z) { check.setZoom(z); });
    check.setFileChooser([&ui] { return ui.chooseFile(std::string(layout::kTaskFileTypes)); });
    // A case run in the windows is best seen in the timeline.
    check.setAfterReplay([this] {
        m_syncAll(true);
        bringUpTimeline();
    });
    QObject::connect(&controlPanel, &ControlPanel::firstShown, &controlPanel, [this] {
        // The frame exists only once the window system has mapped the window.
        QTimer::singleShot(0, &controlPanel, [this] { placeOnceFramed(kFrameTries); });
    });
}

void WindowSet::onClockTimer() {
    m_control.takeTick();
    m_syncAll(false);
}

void WindowSet::placeOnceFramed(int triesLeft) {
    // Only X11 frames windows after showing them; elsewhere the frame is known or absent.
    const bool mayGetFrame = QGuiApplication::platformName() == QLatin1String("xcb");
    if (mayGetFrame && !Framed(controlPanel) && triesLeft > 0) {
        QTimer::singleShot(kFrameTryMs, &controlPanel,
                           [this, triesLeft] { placeOnceFramed(triesLeft - 1); });
        return;
    }
    place();
}

void WindowSet::place() {
    // All three windows have the same fixed border, so the control panel's
    // frame tells the outer size of the two that are not shown yet.
    const QSize frame = controlPanel.frameGeometry().size() - controlPanel.size();
    const auto outer = [&frame](const QWidget& w) {
        return WindowSize{w.width() + frame.width(), w.height() + frame.height()};
    };
    if (m_fitZoom) {
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        const int timeline = TimelineWindow::kMinClientHeight + frame.height();
        zoom.start(FirstZoom(
            {room.width(), room.height()},
            WindowsNeeded(outer(controlPanel), outer(unitState), outer(programTable), timeline)));
    }
    arrange();
    unitState.show();
    unitState.raise();
    programTable.show();
    programTable.raise();
}

void WindowSet::arrange() {
    const QSize frame = controlPanel.frameGeometry().size() - controlPanel.size();
    const auto outer = [&frame](const QWidget& w) {
        return WindowSize{w.width() + frame.width(), w.height() + frame.height()};
    };
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const Placement p =
        PlacementBeside(screen.width(), outer(controlPanel), outer(unitState), outer(programTable));
    const auto moveTo = [&screen](QWidget& w, WindowPos pos) {
        w.move(screen.left() + pos.left, screen.top() + pos.top);
    };
    moveTo(controlPanel, p.panel);
    moveTo(unitState, p.units);
    moveTo(programTable, p.programs);
}

void WindowSet::rearrange() {
    arrange();
    if (m_timelinePlaced) placeTimeline();
    if (m_statsPlaced) placeStats();
}

void WindowSet::bringUpStats() {
    if (!m_statsPlaced) {
        m_statsPlaced = true;
        placeStats();
    }
    gui::BringUp(stats);
}

void WindowSet::bringUpTimeline() {
    if (!m_timelinePlaced) {
        m_timelinePlaced = true;
        placeTimeline();
    }
    gui::BringUp(timeline);
}

void WindowSet::bringUpCheck() {
    if (!m_checkPlaced) {
        m_checkPlaced = true;
        PlaceCoveringLeast(check, controlPanel,
                           {&controlPanel, &unitState, &programTable, &timeline, &stats});
    }
    gui::BringUp(check);
    check.check();
}

void WindowSet::placeTimeline() {
    placeUnderUnits(timeline);
}

void WindowSet::placeStats() {
    placeUnderUnits(stats);
}

void WindowSet::placeUnderUnits(QWidget& window) {
    const QSize frame = controlPanel.frameGeometry().size() - controlPanel.size();
    // The outer size from the panel's frame: the unit state window may not
    // have its own yet when the button comes right after start-up.
    const QRect units(unitState.pos(), unitState.size() + frame);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const TimelinePlace place = TimelinePlacement(
        {units.left(), units.top(), units.width(), units.height()}, {frame.width(), frame.height()},
        {screen.left(), screen.top(), screen.width(), screen.height()}, window.minimumHeight());
    window.resize(place.client.width, place.client.height);
    window.move(place.pos.left, place.pos.top);
}

}  // namespace zynt
