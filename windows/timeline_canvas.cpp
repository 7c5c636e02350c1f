#include "timeline_canvas.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include "shape_painter.h"
#include "timeline.h"

namespace zynt::gui {

TimelineCanvas::TimelineCanvas(TimelineWindow& form) : QWidget(&form), m_form(form) {
    setObjectName(QStringLiteral("Canvas"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TimelineCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRectF dirty = event->rect();
    PaintShapes(painter, m_form.visiblePicture(), &dirty);
}

void TimelineCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const std::optional<TimelineHit> hit =
        HitAt(m_form.layoutInput(), m_form.view(), event->position().x(), event->position().y());
    if (!hit) return;
    m_form.markUnit(hit->unit);
    m_form.goToTick(hit->tick);
}

void TimelineCanvas::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0) return QWidget::wheelEvent(event);
    if (event->modifiers() & Qt::ControlModifier) {
        m_form.zoom(steps, event->position().x());
    } else {
        // The plain wheel scrolls along the ticks, as the picture has no other direction.
        QScrollBar* scroll = m_form.Scroll;
        scroll->triggerAction(steps > 0 ? QScrollBar::SliderPageStepSub
                                        : QScrollBar::SliderPageStepAdd);
    }
    event->accept();
}

bool TimelineCanvas::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<TimelineHit> hit =
        HitAt(m_form.layoutInput(), m_form.view(), help->pos().x(), help->pos().y());
    const std::string text = hit ? CellText(m_form.layoutInput(), *hit) : std::string();
    if (text.empty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), QString::fromStdString(text), this);
    }
    return true;
}

}  // namespace zynt::gui
