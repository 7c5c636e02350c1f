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
    void setLit(bool lit) { setColour(lit ? Colour::Green : Colour::Silver); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rename();

    LightShape m_shape;
    QString m_meaning;
    Colour m_colour = Colour::Silver;
};

}  // namespace zynt::gui
