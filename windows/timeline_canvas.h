#pragma once

#include <QWidget>

class TimelineWindow;

namespace zynt::gui {

// The visible part of the timeline picture; clicks, hovering and the wheel
// are passed back to the window.
class TimelineCanvas : public QWidget {
    Q_OBJECT

public:
    explicit TimelineCanvas(TimelineWindow& form);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    TimelineWindow& m_form;
};

}  // namespace zynt::gui
