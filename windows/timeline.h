#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "machine.h"
#include "run_control.h"
#include "stats_view.h"
#include "timeline_layout.h"
#include "timeline_placement.h"
#include "timeline_viewport.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace zynt::gui {
class TimelineCanvas;
}

// The timeline window: the run record as a picture that grows tick by tick,
// the deadlock explained, and a way back to any recorded tick.
class TimelineWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMinClientHeight = zynt::kTimelineMinClientHeight;

    TimelineWindow(zynt::Machine& machine, zynt::RunControl& control, QWidget* parent = nullptr);

    // Runs after a jump so that every window shows the tick gone to.
    void setSyncAll(std::function<void(bool tableTouched)> syncAll);
    // The save dialog: a path, or nothing when cancelled; tests answer it.
    void setSaveDialog(std::function<std::optional<QString>(const QStringList& filters)> dialog);

    // Follows the record: new ticks, a new run, the cursor and the deadlock.
    // Cheap when nothing changed or the window is hidden.
    void refreshLive();

    // The scale of all windows: the picture is drawn scaled, and the bar's font.
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }

    // Puts the machine at the state right after tick t while the clock is
    // off; does nothing during a run or outside the record.
    void goToTick(zynt::Tick tick);
    // The unit whose command the program table marks after each jump.
    void markUnit(int u);
    // The statistics window's marks: the critical path, by the window's own
    // toggle, and the waits of the unit chosen there (-1 none).
    void setWaitsOf(int unit);
    const zynt::TimelineMarks& marks() const { return m_marks; }
    // Writes the picture: SVG of the whole run, or PNG of what the window shows.
    bool saveTo(const QString& path);

    // What the picture is drawn from: the record, the deadlock, the rows, the cursor.
    zynt::TimelineInput layoutInput() const;
    // The picture as the window shows it now.
    zynt::TimelinePicture visiblePicture() const;
    // What the canvas shows now, its size included, as drawn and as hit.
    const zynt::TimelineView& view() const { return m_viewport.view(); }
    bool following() const { return m_viewport.following(); }

    QPushButton* BackButton;     // "◀"
    QPushButton* ForwardButton;  // "▶"
    QPushButton* SaveButton;     // "Сохранить…"
    QPushButton* PathButton;     // "Критический путь", a toggle
    QLabel* TickLabel;
    zynt::gui::TimelineCanvas* Canvas;
    QScrollBar* Scroll;
    QScrollBar* RowScroll;  // where the rows need more height than the window has

signals:
    void firstShown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class zynt::gui::TimelineCanvas;

    // After a jump or a new tick: every window shows it.
    void synced();
    void stepBack();
    void stepForward();
    // Left, Right, Home and End; false for any other key.
    bool tickKey(int key);
    void showCursor();
    // The rows' scroll bar, shown only where the rows need more height.
    void showRowRange();
    void save();
    void zoomTicks(int steps, double atX);
    void canvasResized();
    // The scroll bar as the viewport stands.
    void showRange();
    void showTickText();

    zynt::Machine& m_machine;
    zynt::RunControl& m_control;
    std::function<void(bool)> m_syncAll;
    std::function<std::optional<QString>(const QStringList&)> m_saveDialog;
    void setMarks(const zynt::TimelineMarks& marks);

    zynt::TimelineViewport m_viewport;
    zynt::TimelineMarks m_marks;
    zynt::FiguresWatch m_figures;
    int m_markedUnit = 0;
    double m_zoom = 1;
    bool m_wasShown = false;
};
