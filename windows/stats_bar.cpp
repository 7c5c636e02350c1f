#include "stats_bar.h"

#include <QPainter>
#include <cmath>

#include "figures_text.h"
#include "shape_painter.h"
#include "stats_layout.h"
#include "stats_texts.h"
#include "shown_text.h"

namespace zynt::gui {

StatsBar::StatsBar(int unit, QWidget* parent) : QAbstractButton(parent), m_unit(unit) {
    setObjectName(QStringLiteral("Bar%1").arg(unit));
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(FromUtf8(layout::kBarTip));
    setFixedSize(sizeHint());
    setAccessibleName(QString::fromStdString(UnitFiguresSentence(m_figures, m_unit)));
    connect(this, &QAbstractButton::toggled, this, [this] { update(); });
}

void StatsBar::showFigures(const RunFigures& figures) {
    if (figures == m_figures) return;
    m_figures = figures;
    setAccessibleName(QString::fromStdString(UnitFiguresSentence(figures, m_unit)));
    update();
}

void StatsBar::setZoom(double zoom) {
    m_zoom = zoom;
    setFixedSize(sizeHint());
    update();
}

QSize StatsBar::sizeHint() const {
    return {int(std::lround(kStatsBarWidth * m_zoom)), int(std::lround(kStatsBarHeight * m_zoom))};
}

void StatsBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.scale(m_zoom, m_zoom);
    PaintShapes(painter, UnitBarPicture(m_figures, m_unit, isChecked()));
    painter.resetTransform();
    if (!hasFocus()) return;
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace zynt::gui
