#pragma once

#include <QPixmap>

namespace zynt::gui {

// The 16 x 16 picture of the show-command buttons: a hand pointing right.
QPixmap HandPicture();

}  // namespace zynt::gui
