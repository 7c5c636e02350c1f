#include "light.h"

#include <QPainter>
#include <algorithm>

#include "accessible_roles.h"
#include "window_style.h"

namespace zynt::gui {

namespace {

// The state in words, for whoever cannot see the colour.
QString StateWords(LightShape shape, Colour colour) {
    if (shape == LightShape::Circle)
        return colour == Colour::Silver ? QStringLiteral("не горит") : QStringLiteral("горит");
    switch (colour) {
        case Colour::Silver:
            return QStringLiteral("простаивает");
        case Colour::Green:
            return QStringLiteral("выполняет команду");
        case Colour::Yellow:
            return QStringLiteral("выполняет обмен");
    }
    return {};
}

}  // namespace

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
    const QString state = StateWords(m_shape, m_colour);
    setAccessibleName(m_meaning.isEmpty() ? state : m_meaning + QStringLiteral(": ") + state);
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
