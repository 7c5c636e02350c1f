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

// Everything the four windows show, the boxes to open and the focus to move:
// see WebSession::stateJson.
std::string StateJson(const StateSources& from, bool afterLoad, std::size_t screenFrom);
std::string TableJson(const ProgramTable& table, int first, int count);
std::string PictureJson(const TimelinePicture& picture);

// The first maxBytes of a UTF-8 text, cut between characters, with "…" after
// a cut: as much of a long text as a label or a box can show.
std::string ShownHead(std::string_view utf8, std::size_t maxBytes);

// The name the page knows a box's kind by.
const char* BoxKindName(BoxKind kind);

}  // namespace zynt::web
