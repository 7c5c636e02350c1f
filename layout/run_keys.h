#pragma once

#include <string_view>

#include "run_control.h"

namespace zynt::layout {

// The control panel's key of each run button, written as Qt reads a key
// sequence; the page reads the same text.
constexpr std::string_view RunKey(Button button) {
    switch (button) {
        case Button::Load:
            return "Ctrl+O";
        case Button::Start:
            return "F9";
        case Button::Stop:
            return "Esc";
        case Button::Next:
            return "F8";
    }
    return {};
}

}  // namespace zynt::layout
