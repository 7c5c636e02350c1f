#include "web_session.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "loader.h"
#include "run_traces.h"
#include "stats_json.h"
#include "svg_writer.h"
#include "timeline_description.h"
#include "timeline_moves.h"
#include "web_state.h"

namespace zynt::web {
namespace {

// Into an open object: the view's fields, to every digit, as the page hands them back.
JsonOut& WriteView(JsonOut& json, const TimelineView& view) {
    return json.field("firstTick", static_cast<std::int64_t>(view.firstTick))
        .key("tickWidth")
        .exact(view.tickWidth)
        .key("width")
        .exact(view.width)
        .key("height")
        .exact(view.height)
        .key("top")
        .exact(view.top);
}

}  // namespace

WebSession::WebSession() {
    // As the unit state window's creation leaves them.
    ClearRunTraces(m_machine);
}

bool WebSession::load(LoadSource source, const std::string& fileName,
                      std::optional<std::string_view> bytes) {
    if (m_work.mayLoad(source) != LoadAnswer::Load) return false;
    // The name is the user's; only its last part names the file.
    const std::string base = fileName.substr(fileName.find_last_of("/\\") + 1);
    const std::string name = base.empty() || base == "." || base == ".." ? "file" : base;
    if (bytes) return m_work.loadBytes(source, *bytes, name);
    // A file the browser could not read is one the loader finds missing:
    // the core has no files of its own (no_files.js).
    m_work.loadPath(source, name);
    return true;
}

int WebSession::tick() {
    if (m_control.timer().enabled()) m_control.takeTick();
    return (m_control.timer().enabled() ? 1 : 0) | (m_ui.hasBoxes() ? 2 : 0) |
           (m_timer.period() << 2);
}

void WebSession::setStepMode(bool step) {
    m_control.setRunMode(step ? RunMode::Step : RunMode::Auto);
}

void WebSession::showCommand(int u) {
    if (u < 0 || u >= kUnits) return;
    const int column = u + 1;
    const int row = WrapAdd(m_machine.PC[u], 1);
    m_machine.ProgramTable.setSelection(column, row);
    m_ui.markCell(column, row);
}

bool WebSession::goToTick(Tick t, int unit) {
    return TimelineGoTo(m_control, m_machine, t, unit);
}

bool WebSession::stepForward(int unit) {
    return TimelineStepForward(m_control, m_machine, unit);
}

std::string WebSession::stateJson(bool afterLoad, std::size_t screenFrom) {
    return PageStateJson({m_machine, m_control, m_ui, m_timer}, afterLoad, screenFrom);
}

std::string WebSession::tableJson(int first, int count) const {
    return TableJson(m_machine.ProgramTable, first, count);
}

std::string WebSession::timelineJson(const TimelineView& view) const {
    return PictureJson(LayoutTimeline(timelineInput(), view));
}

std::string WebSession::timelineHitJson(const TimelineView& view, double x, double y) const {
    const TimelineInput input = timelineInput();
    const std::optional<TimelineHit> hit = HitAt(input, view, x, y);
    JsonOut json;
    if (!hit) return json.null().take();
    json.beginObject()
        .field("tick", static_cast<std::int64_t>(hit->tick))
        .field("unit", hit->unit)
        .field("text", CellText(input, *hit))
        .endObject();
    return json.take();
}

std::string WebSession::timelineDescription() const {
    return TickDescription(timelineInput());
}

std::string WebSession::timelineSvg() const {
    std::ostringstream out;
    WriteSvg(LayoutWholeRun(timelineInput()), out);
    return out.str();
}

TimelineInput WebSession::timelineInput() const {
    if (m_marks.any()) m_markFigures.refresh(m_control, m_machine);
    return MarkedTimeline(TimelineInputOf(m_control, m_machine), m_control, m_marks,
                          m_markFigures.figures());
}

std::string WebSession::statsJson(bool always) {
    if (!m_statsFigures.refresh(m_control, m_machine) && !always) return JsonOut().null().take();
    return StatsJson(m_statsFigures.figures(), m_machine.PanelVisible, m_marks.waitsOf);
}

void WebSession::setTimelineMarks(bool path, int waitsOf) {
    m_marks = {path, waitsOf >= 0 && waitsOf < kUnits ? waitsOf : -1};
    m_viewport.forget();
}

std::string WebSession::viewportJson(const std::optional<TimelineRepaint>& repaint) const {
    const TimelineView& view = m_viewport.view();
    JsonOut json;
    WriteView(json.beginObject(), view)
        .key("pictureHeight")
        .exact(std::max(view.height, view.height + m_viewport.lowestTop()))
        .key("rangeWidth")
        .exact(double(m_viewport.rangeTicks()) * view.tickWidth + kTimelineLabelWidth)
        .key("repaint");
    if (repaint && !repaint->all)
        json.beginArray().exact(repaint->left).exact(repaint->right).endArray();
    else
        json.null();
    return json.endObject().take();
}

void WebSession::keepRows(double top) {
    m_viewport.showRowsFrom(
        top, TimelinePictureHeight(TimelineInputOf(m_control, m_machine), m_viewport.view()));
}

std::string WebSession::timelineRowsFrom(double top) {
    keepRows(top);
    return viewportJson(std::nullopt);
}

std::string WebSession::timelineResize(double width, double height) {
    m_viewport.resize(width, height);
    keepRows(m_viewport.view().top);
    return viewportJson(std::nullopt);
}

std::string WebSession::timelineRefresh(bool visible) {
    const std::optional<TimelineRepaint> repaint =
        m_viewport.refresh(TimelineFactsOf(m_control, m_machine), visible);
    // A load may show other rows, a deadlock its band: the picture's height follows.
    const double top = m_viewport.view().top;
    keepRows(top);
    if (repaint && m_viewport.view().top != top) return viewportJson(TimelineRepaint{});
    if (!repaint) return JsonOut().null().take();
    // The marks change with the tick anywhere in view.
    if (m_marks.any()) return viewportJson(TimelineRepaint{});
    return viewportJson(repaint);
}

std::string WebSession::timelineZoom(int steps, double atX) {
    m_viewport.zoom(steps, atX);
    return viewportJson(std::nullopt);
}

std::string WebSession::timelineScrollTo(Tick first) {
    m_viewport.scrollTo(first);
    return viewportJson(std::nullopt);
}

std::string WebSession::timelineScrollPages(int pages) {
    m_viewport.scrollPages(pages);
    return viewportJson(std::nullopt);
}

std::string WebSession::timelineReveal() {
    m_viewport.reveal();
    return viewportJson(std::nullopt);
}

std::string WebSession::timelinePartJson(double left, double right) const {
    const std::optional<TimelinePart> part = m_viewport.partFor(left, right);
    JsonOut json;
    if (!part) return json.null().take();
    json.beginObject().key("shift").exact(part->shift).key("view").beginObject();
    WriteView(json, part->view).endObject();
    return json.endObject().take();
}

}  // namespace zynt::web
