#pragma once

#include <QWidget>

#include "colour.h"

namespace zynt::gui {

enum class LightShape { Circle, RoundSquare };

// A filled shape with a thin black outline: a link light or a mode light.
class Light : public QWidget {
    Q_OBJECT

public:
    Light(LightShape shape, QWidget* parent);

    Colour colour() const { return m_colour; }
    // Repaints only when the colour changes.
    void setColour(Colour colour);
    void setLit(bool lit) { setColour(lit ? Colour::Green : Colour::Silver); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LightShape m_shape;
    Colour m_colour = Colour::Silver;
};

}  // namespace zynt::gui
