#pragma once

#include <QWidget>

class TimelineWindow;

namespace zynt::gui {

// The visible part of the timeline picture; clicks, hovering and the wheel
// are passed back to the window, keys go there by the parent. It holds the
// window's keyboard focus, and a frame shows it.
class TimelineCanvas : public QWidget {
    Q_OBJECT

public:
    explicit TimelineCanvas(TimelineWindow& form);

    // The picture in words at its cursor; a change is announced.
    void describe(const QString& description);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TimelineWindow& m_form;
};

}  // namespace zynt::gui
