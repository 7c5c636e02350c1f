#pragma once

#include <QPainter>
#include <QPalette>
#include <QRect>

namespace zynt::gui {

// The dotted frame of a focused control or cell; drawn by hand because some
// styles draw focus frames only after keyboard navigation.
void DrawFocusFrame(QPainter& painter, const QRect& place, const QPalette& palette);

}  // namespace zynt::gui
