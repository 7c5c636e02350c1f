#pragma once

#include <ostream>

#include "timeline_shapes.h"

namespace zynt {

// The picture as a stand-alone SVG document.
void WriteSvg(const TimelinePicture& picture, std::ostream& out);

}  // namespace zynt
