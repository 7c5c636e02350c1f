#pragma once

#include <QPixmap>

namespace zynt {

// The 16 x 16 picture of the control panel's timeline button: a sheet with
// green and yellow bars in rows and a red arrow between them.
QPixmap ChartPicture();

}  // namespace zynt
