#pragma once

#include <QWidget>

#include "colour.h"

namespace zynt::gui {

enum class LightShape { Circle, RoundSquare };

// A filled shape with a thin black outline: a link light (a circle, on or
// off) or a mode light (a rounded square, coloured as the unit's command).
class Light : public QWidget {
    Q_OBJECT

public:
    Light(LightShape shape, QWidget* parent);

    Colour colour() const { return m_colour; }
    // Repaints, and renames, only when the colour changes.
    void setColour(Colour colour);
    // What it shows, as its accessible name says before its state: "режим ПУ3".
    void setMeaning(const QString& meaning);
    // A link light's colours, lit and dark, as its layout row gives them.
    void setLitColours(Colour lit, Colour dark) { m_lit = lit, m_dark = dark; }
    void setLit(bool lit) { setColour(lit ? m_lit : m_dark); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rename();

    LightShape m_shape;
    QString m_meaning;
    Colour m_colour = Colour::Silver;
    Colour m_lit = Colour::Green;
    Colour m_dark = Colour::Silver;
};

}  // namespace zynt::gui
