#pragma once

#include <functional>

#include "check_window.h"
#include "control_panel.h"
#include "machine.h"
#include "program_table_window.h"
#include "qt_timer_backend.h"
#include "run_control.h"
#include "stats_window.h"
#include "timeline.h"
#include "unit_state_window.h"
#include "window_zoom.h"
#include "windows_ui.h"

namespace zynt {

// The four windows of one machine, created in start-up order and wired
// together: clicks and timer events bring every window up to date, and the
// first show of the control panel places the first three and shows the
// other two; the timeline window waits for its button.
class WindowSet {
public:
    WindowSet(Machine& machine, RunControl& control, WindowsUi& ui, QtTimerBackend& timer);

    ControlPanel controlPanel;
    UnitStateWindow unitState;
    ProgramTableWindow programTable;
    TimelineWindow timeline;
    StatsWindow stats;
    CheckWindow check;
    WindowZoom zoom;

    // The first placing chooses the zoom, unless one is remembered, so that
    // the windows fit the screen; without this the zoom stays at 100 %.
    void fitZoomAtStart() { m_fitZoom = true; }

    // What each event of the clock timer does: the tick, then every window.
    void onClockTimer();
    // Brings every window up to date; tableTouched says the program table may
    // have changed.
    void syncAll(bool tableTouched) { m_syncAll(tableTouched); }
    // The check window, placed at its first showing where it covers the
    // least of the others; then "Проверить" when a task is chosen.
    void bringUpCheck();

private:
    RunControl& m_control;
    std::function<void(bool)> m_syncAll;

    void placeOnceFramed(int triesLeft);
    void place();
    // The three windows where the rules put them at the present size.
    void arrange();
    // After a new zoom: the three, and the timeline if it was placed.
    void rearrange();
    void placeTimeline();
    // The timeline window's button: placed at its first showing, then only brought up.
    void bringUpTimeline();
    // The statistics window: placed as the timeline is, at its first showing.
    void placeStats();
    // Under the unit state window, as wide as it, down to the screen's bottom.
    void placeUnderUnits(QWidget& window);
    void bringUpStats();

    bool m_timelinePlaced = false;
    bool m_statsPlaced = false;
    bool m_checkPlaced = false;
    bool m_fitZoom = false;
};

}  // namespace zynt
