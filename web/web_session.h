#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "machine.h"
#include "page_ui.h"
#include "run_control.h"
#include "stats_view.h"
#include "timeline_layout.h"
#include "timeline_viewport.h"
#include "workspace.h"

namespace zynt::web {

// The one machine of the page, and every user action on it. The page sends
// actions and reads back plain data: the state to show, the boxes to open,
// the table rows and the timeline shapes to draw. It never reaches into the
// machine itself.
class WebSession {
public:
    WebSession();

    // A file from source (the picker, a drop, F5, the examples list, the
    // editor): its bytes are loaded under the file's own name; nothing for a
    // file the browser could not read. False, and nothing changes, when the
    // workspace refuses the load now.
    bool load(LoadSource source, const std::string& fileName,
              std::optional<std::string_view> bytes);
    LoadAnswer mayLoad(LoadSource source) const { return m_work.mayLoad(source); }
    EditorDocument& editorDocument() { return m_work.editor(); }
    Workspace& workspace() { return m_work; }
    // The program the machine holds was saved as a file of this name.
    void renameFile(std::string name) { m_machine.FileName = std::move(name); }
    void start() { m_control.StartRun(); }
    void stop() { m_control.StopRun(); }
    void next() { m_control.ContinueRun(); }
    // One event of the clock timer; nothing while it is off. Says what the
    // page must know at once: bit 0 the timer is on, bit 1 boxes wait, and
    // the timer's period from bit 2 on.
    int tick();
    void setStepMode(bool step);
    void setSpeed(int index) { m_control.chooseSpeed(index); }
    void setInputLine(std::string line) { m_machine.InputLine = std::move(line); }
    // The show-command button of unit u: marks its current command.
    void showCommand(int u);
    void selectCell(int column, int row) { m_machine.ProgramTable.setSelection(column, row); }

    // The timeline: going back, one tick on, and the marked unit's command.
    bool goToTick(Tick t, int unit);
    bool stepForward(int unit);

    // The timeline window's view, each call answered with the view as it
    // then stands: the ticks in view, the zoom, and the scroll range's width
    // in pixels. refresh takes the run as it is now: null when nothing
    // changed or the window is hidden, else the view with the strip to draw
    // again, [left, right], or null for the whole picture.
    std::string timelineResize(double width, double height);
    // The rows' vertical scroll: the picture's row at the window's top.
    std::string timelineRowsFrom(double top);
    std::string timelineRefresh(bool visible);
    void timelineForget() { m_viewport.forget(); }
    std::string timelineZoom(int steps, double atX);
    std::string timelineScrollTo(Tick first);
    std::string timelineScrollPages(int pages);
    std::string timelineReveal();
    // The strip's own picture and how far right it goes, or null: draw it all.
    std::string timelinePartJson(double left, double right) const;

    // What every window shows now. screenFrom is how many screen lines the
    // page shows; only the ones after them come, or all after a new run.
    std::string stateJson(bool afterLoad, std::size_t screenFrom);
    // Rows first .. first + count - 1 of the program table, headers included.
    std::string tableJson(int first, int count) const;
    std::string timelineJson(const TimelineView& view) const;
    // The tool tip and the cell under a point of the timeline, or null.
    std::string timelineHitJson(const TimelineView& view, double x, double y) const;
    // The picture in words at its cursor, as the desktop gives it to
    // assistive technology.
    std::string timelineDescription() const;
    // The whole run as an SVG document.
    std::string timelineSvg() const;

    // The statistics window: its content (stats_json.h) when the run or its
    // tick changed since it was last sent or always, else null.
    std::string statsJson(bool always);
    // The marks the timeline draws for it: the critical path, and the waits
    // of one unit (-1 none). The timeline is then drawn anew as a whole.
    void setTimelineMarks(bool path, int waitsOf);

private:
    // The rows from top on, within the picture's height as the run now has it.
    void keepRows(double top);
    std::string viewportJson(const std::optional<TimelineRepaint>& repaint) const;
    // What the timeline is drawn from, its marks included.
    TimelineInput timelineInput() const;

    PageUi m_ui;
    PageTimer m_timer;
    Workspace m_work{m_ui, m_timer};
    Machine& m_machine = m_work.machine();
    RunControl& m_control = m_work.control();
    TimelineViewport m_viewport;
    TimelineMarks m_marks;
    // Figures for the timeline's marks, and for the statistics window apart:
    // each follows the run when its own face asks.
    mutable FiguresWatch m_markFigures;
    FiguresWatch m_statsFigures;
};

}  // namespace zynt::web
