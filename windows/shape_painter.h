#pragma once

#include "timeline_shapes.h"

class QPainter;

namespace zynt::gui {

// Draws the shapes of a timeline picture as they are, background included.
void PaintShapes(QPainter& painter, const TimelinePicture& picture);

}  // namespace zynt::gui
