#pragma once

#include <ostream>

#include "exit_status.h"
#include "run_options.h"

namespace zynt {

// Runs every file on every case of the cases file and writes the report.
// Problems with the setup (cases file, reference, report file) go to err and
// stop before any file is graded; files that cannot be read are graded as
// failing and named on err too.
ExitStatus GradeFiles(const GradeOptions& options, std::ostream& out, std::ostream& err);

}  // namespace zynt
