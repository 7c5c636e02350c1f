#pragma once

namespace zynt::gui {

// Gives the lights and the timeline picture the roles assistive technology
// knows them by (an indicator, a chart) instead of a plain client area, and
// the big text's drawn view the text of its caret's line.
// Any number of calls installs it once.
void UseAccessibleRoles();

}  // namespace zynt::gui
