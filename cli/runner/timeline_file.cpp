#include "timeline_file.h"

#include <fstream>

#include "svg_writer.h"
#include "timeline_layout.h"
#include "utf8_path.h"

namespace zynt {

bool WriteTimelineFile(const RunControl& control, const Machine& m, const std::string& path,
                       std::ostream& err) {
    const std::optional<Deadlock>& deadlock = control.deadlock();
    const TimelineInput input{&control.record(), deadlock ? &*deadlock : nullptr, m.PanelVisible,
                              -1};
    std::ofstream file(PathFromUtf8(path), std::ios::binary);
    if (file) WriteSvg(LayoutWholeRun(input), file);
    if (file.flush()) return true;
    err << "zynt-run: не удаётся записать " << path << '\n';
    return false;
}

}  // namespace zynt
