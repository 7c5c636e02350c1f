/*
 * Builds the fonts and window settings that the program's windows share. A layout font passes
 * through ToQFont to one of two builders, which give Qt a list of families and a style hint to
 * fall back on. The remaining functions change only the window passed in, and no state is kept
 * between calls.
 */
#include "window_style.h"

#include <QLabel>
#include <QWidget>

namespace zynt::gui {
namespace {

template <std::size_t N>
QStringList Families(const std::array<std::string_view, N>& names) {
    QStringList families;
    // A string_view need not end in a null, so its length goes along with the pointer.
    for (std::string_view name : names)
        families << QString::fromUtf8(name.data(), qsizetype(name.size()));
    return families;
}

}  // namespace

QFont SansFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies(Families(layout::kSansFamilies));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont MonoFont(int pixelSize) {
    QFont font;
    font.setFamilies(Families(layout::kMonoFamilies));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(pixelSize);
    return font;
}

QFont ToQFont(const layout::Font& font) {
    switch (font.face) {
        case layout::Face::Sans:
            return SansFont(font.pixelSize, font.bold);
        case layout::Face::Mono:
            return MonoFont(font.pixelSize);
    }
    // Reached only by a value outside the enumerators; the result is Qt's default font.
    return {};
}

void MakeFixedWindow(QWidget& window, const QString& caption, QSize client) {
    // CustomizeWindowHint drops the default decorations, so only the hints listed here remain.
    // Changing flags hides a visible window, so call this before showing it.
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
    // Labels added later are not lowered, so call this once the controls exist.
    for (QLabel* label : window.findChildren<QLabel*>()) label->lower();
}

}  // namespace zynt::gui
