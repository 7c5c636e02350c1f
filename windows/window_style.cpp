#include "window_style.h"

#include <QLabel>
#include <QWidget>

namespace zynt::gui {

QFont SansFont(int pixelSize, bool bold) {
    QFont font;
    // Liberation Sans has Arial's widths, the nearest to the original's; the
    // condensed DejaVu face is the next nearest. Plain DejaVu Sans is too
    // wide for the fixed places.
    font.setFamilies({"MS Sans Serif", "Liberation Sans", "DejaVu Sans Condensed", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont MonoFont(int pixelSize) {
    QFont font;
    // Liberation Mono has the widths of Courier New.
    font.setFamilies({"Courier New", "Liberation Mono", "DejaVu Sans Mono"});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(pixelSize);
    return font;
}

void MakeFixedWindow(QWidget& window, const QString& caption, QSize client) {
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    window.setWindowTitle(caption);
    window.setFixedSize(client);
    // Only the control panel's closing ends the program.
    window.setAttribute(Qt::WA_QuitOnClose, false);
    ShowToolTipsWhenInactive(window);
}

void ShowToolTipsWhenInactive(QWidget& window) {
    window.setAttribute(Qt::WA_AlwaysShowToolTips);
}

void BringUp(QWidget& window) {
    window.showNormal();
    window.raise();
    window.activateWindow();
}

void PutLabelsUnderControls(QWidget& window) {
    for (QLabel* label : window.findChildren<QLabel*>()) label->lower();
}

}  // namespace zynt::gui
