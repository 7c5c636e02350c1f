#pragma once

#include <cstddef>
#include <string>

#include "json_out.h"
#include "machine.h"
#include "page_ui.h"
#include "run_control.h"
#include "timeline_shapes.h"

namespace zynt::web {

struct StateSources {
    const Machine& machine;
    RunControl& control;
    PageUi& ui;
    const PageTimer& timer;
};

// The machine's state as zynt-run writes it, and what else the four windows
// show, the boxes to open and the focus to move: see WebSession::stateJson.
std::string PageStateJson(const StateSources& from, bool afterLoad, std::size_t screenFrom);
std::string TableJson(const ProgramTable& table, int first, int count);
std::string PictureJson(const TimelinePicture& picture);

// The name the page knows a box's kind by.
const char* BoxKindName(BoxKind kind);
// The name the page knows a run button by, as in "buttons" and "focus".
const char* ButtonName(Button button);

}  // namespace zynt::web
