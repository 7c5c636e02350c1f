#pragma once

#include <string>

namespace zynt::web {

// The sizes the page's window frame adds to a client area, and the page's own size.
struct PageFrame {
    int pageWidth = 0;
    int pageHeight = 0;
    int frameWidth = 0;
    int frameHeight = 0;
};

// The three fixed windows' tables, the speed list and where the four windows
// start: the placement the desktop uses, with the page's width as the screen's.
std::string LayoutJson(const PageFrame& frame);

}  // namespace zynt::web
