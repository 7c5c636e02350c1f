#pragma once

#include <vector>

#include "button_shapes.h"
#include "timeline_shapes.h"

class QPainter;
class QRectF;

namespace zynt::gui {

// Draws the shapes of a timeline picture as they are, background included;
// with a dirty rectangle, only the shapes that may reach into it.
void PaintShapes(QPainter& painter, const TimelinePicture& picture, const QRectF* dirty = nullptr);

// Draws a button's picture over what the painter's device holds.
void PaintShapes(QPainter& painter, const std::vector<layout::PictureShape>& shapes);

}  // namespace zynt::gui
