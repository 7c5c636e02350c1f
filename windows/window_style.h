#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <cstdint>

#include "colour.h"
#include "style_data.h"

class QWidget;

namespace zynt::gui {

// A $00BBGGRR value as Qt's red, green, blue.
inline QColor FromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}
inline QColor ToQColor(Colour c) {
    return FromBgr(static_cast<std::uint32_t>(c));
}

// "MS Sans Serif" where it exists, else the sans-serif face nearest in width.
QFont SansFont(int pixelSize, bool bold = false);
// "Courier New" where it exists, else the monospaced face nearest in width.
QFont MonoFont(int pixelSize);
// A font of the layout tables.
QFont ToQFont(const layout::Font& font);

// A secondary top-level window of a fixed client size: minimise and close
// only, and closing it hides it without keeping the program alive.
void MakeFixedWindow(QWidget& window, const QString& caption, QSize client);

// Tool tips show while another of the program's windows is the active one.
void ShowToolTipsWhenInactive(QWidget& window);

// Makes a window visible, also when it was closed or minimised, and brings
// it to the front.
void BringUp(QWidget& window);

// Puts every label of the window beneath the other controls, so that a text
// longer than its room runs under a neighbouring button or box rather than
// over it, and never takes that control's clicks.
void PutLabelsUnderControls(QWidget& window);

}  // namespace zynt::gui
