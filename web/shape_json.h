#pragma once

#include "json_out.h"
#include "timeline_shapes.h"

namespace zynt::web {

// A shape as the page's painter reads it: its kind's letter, then its
// numbers, colours and flags. Both the timeline and the button pictures
// write their shapes through it.
struct ShapeJson {
    JsonOut& json;
    void operator()(const BoxShape& b) const;
    void operator()(const LineShape& l) const;
    void operator()(const TextShape& t) const;
};

}  // namespace zynt::web
