#pragma once

#include <QFileDialog>

namespace zynt::gui {

// Qt's own dialog in every system, so that it speaks the program's language,
// in its detail view with columns as wide as what they show.
void PrepareFileDialog(QFileDialog& dialog);

}  // namespace zynt::gui
