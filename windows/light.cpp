#include "light.h"

#include <QPainter>
#include <algorithm>

#include "window_style.h"

namespace zynt::gui {

Light::Light(LightShape shape, QWidget* parent) : QWidget(parent), m_shape(shape) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Light::setColour(Colour colour) {
    if (colour == m_colour) return;
    m_colour = colour;
    update();
}

void Light::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(ToQColor(m_colour));
    // Half-pixel inset keeps the one-pixel outline inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    switch (m_shape) {
        case LightShape::Circle:
            painter.drawEllipse(box);
            break;
        case LightShape::RoundSquare: {
            const qreal radius = std::min(box.width(), box.height()) / 4;
            painter.drawRoundedRect(box, radius, radius);
            break;
        }
    }
}

}  // namespace zynt::gui
