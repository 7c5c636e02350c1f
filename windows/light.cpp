#include "light.h"

#include <QPainter>
#include <algorithm>

#include "accessible_roles.h"
#include "light_name.h"
#include "window_style.h"

namespace zynt::gui {

Light::Light(LightShape shape, QWidget* parent) : QWidget(parent), m_shape(shape) {
    UseAccessibleRoles();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    rename();
}

void Light::setColour(Colour colour) {
    if (colour == m_colour) return;
    m_colour = colour;
    update();
    rename();
}

void Light::setMeaning(const QString& meaning) {
    m_meaning = meaning;
    rename();
}

// Setting the name tells assistive technology that it changed.
void Light::rename() {
    const layout::Kind kind =
        m_shape == LightShape::Circle ? layout::Kind::LinkLight : layout::Kind::ModeLight;
    setAccessibleName(
        QString::fromStdString(layout::LightName(m_meaning.toStdString(), kind, m_colour)));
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
