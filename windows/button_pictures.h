#pragma once

#include <QPixmap>

namespace zynt {

// The 16 x 16 pictures of the control panel's buttons, on a transparent
// background; Qt derives the greyed image of a disabled button itself.
QPixmap LoadPicture();      // a sheet of paper with yellow rays
QPixmap StartPicture();     // a black walking figure on a cyan and yellow square
QPixmap StopPicture();      // a red circle with a diagonal bar
QPixmap ContinuePicture();  // a red circular arrow around an exclamation mark
QPixmap UnitsPicture();     // a monitor showing a face
QPixmap ProgramsPicture();  // a hand holding a document
QPixmap ClosePicture();     // an open door

// The picture followed by a transparent strip, so that the style's own small
// gap between picture and caption grows to about `gap` pixels.
QPixmap WithGapAfter(const QPixmap& picture, int gap);

}  // namespace zynt
