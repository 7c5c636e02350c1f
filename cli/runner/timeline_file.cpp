#include "timeline_file.h"

#include <fstream>

#include "svg_writer.h"
#include "timeline_layout.h"
#include "timeline_moves.h"
#include "utf8_path.h"

namespace zynt {

bool WriteTimelineFile(const RunControl& control, const Machine& m, const std::string& path,
                       std::ostream& err) {
    TimelineInput input = TimelineInputOf(control, m);
    input.cursor = -1;  // the whole run, no tick of it singled out
    std::ofstream file(PathFromUtf8(path), std::ios::binary);
    if (file) WriteSvg(LayoutWholeRun(input), file);
    if (file.flush()) return true;
    err << "zynt-run: не удаётся записать " << path << '\n';
    return false;
}

}  // namespace zynt
