#pragma once

#include <QLabel>
#include <QString>

namespace zynt::gui {

// Shows text in label, drawn in a narrower stretch of the label's font as far
// as it must be for its ink to fit room pixels, and in the plain font when
// it fits as it is: a long value never runs over what stands beside it.
void SetFittedText(QLabel& label, const QString& text, int room);

}  // namespace zynt::gui
