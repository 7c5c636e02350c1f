#include "fitted_text.h"

#include <QFontMetrics>
#include <algorithm>

namespace zynt::gui {
namespace {

// Narrower than this no digit can be told from another.
constexpr int kNarrowest = 25;

int InkWidth(const QFont& font, const QString& text) {
    return QFontMetrics(font).tightBoundingRect(text).right() + 1;
}

}  // namespace

void SetFittedText(QLabel& label, const QString& text, int room) {
    QFont font = label.font();
    font.setStretch(QFont::Unstretched);
    for (int width = InkWidth(font, text); width > room && font.stretch() > kNarrowest;
         width = InkWidth(font, text)) {
        // Glyphs scale with the stretch, their rounding not quite: close in a step at a time.
        const int guess = font.stretch() * room / width;
        font.setStretch(std::max(kNarrowest, std::min(guess, font.stretch() - 1)));
    }
    if (font != label.font()) label.setFont(font);
    label.setText(text);
}

}  // namespace zynt::gui
