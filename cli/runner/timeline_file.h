#pragma once

#include <ostream>
#include <string>

#include "machine.h"
#include "run_control.h"

namespace zynt {

// Writes the picture of the whole recorded run as SVG; false, with a note on
// err, when the file cannot be written.
bool WriteTimelineFile(const RunControl& control, const Machine& m, const std::string& path,
                       std::ostream& err);

}  // namespace zynt
