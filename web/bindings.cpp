// The page's way into the core: plain C functions over one session. Texts
// go in and out as UTF-8; a returned text stays valid until the next call.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <malloc.h>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "layout_json.h"
#include "page_check.h"
#include "program_link.h"
#include "page_editor.h"
#include "web_session.h"

namespace {

zynt::web::WebSession& Session() {
    static zynt::web::WebSession session;
    return session;
}

zynt::web::PageEditor& Editor() {
    static zynt::web::PageEditor editor(Session().editorDocument());
    return editor;
}

zynt::web::PageCheck& Check() {
    static zynt::web::PageCheck check(Session().workspace());
    return check;
}

// The page names where a file comes from as the workspace does.
zynt::LoadSource SourceNamed(std::string_view name) {
    using zynt::LoadSource;
    static constexpr std::pair<std::string_view, LoadSource> kSources[] = {
        {"button", LoadSource::Button}, {"drop", LoadSource::Drop},
        {"reload", LoadSource::Reload}, {"example", LoadSource::Example},
        {"editor", LoadSource::Editor},
    };
    for (const auto& [n, source] : kSources)
        if (n == name) return source;
    return LoadSource::Button;
}

const char* Returned(std::string text) {
    static std::string kept;
    kept = std::move(text);
    return kept.c_str();
}

zynt::TimelineView View(double firstTick, double tickWidth, double width, double height,
                        double top) {
    return {static_cast<zynt::Tick>(firstTick), tickWidth, width, height, top};
}

}  // namespace

extern "C" {

// pageWidth and pageHeight: the page's room for the windows, in the browser's pixels.
EMSCRIPTEN_KEEPALIVE const char* zynt_layouts(int pageWidth, int pageHeight, int frameWidth,
                                              int frameHeight) {
    return Returned(zynt::web::LayoutJson({pageWidth, pageHeight, frameWidth, frameHeight}));
}

// The windows' scale in percent for a room of that size, as the room changes.
EMSCRIPTEN_KEEPALIVE int zynt_zoom(int pageWidth, int pageHeight, int frameWidth,
                                   int frameHeight) {
    return zynt::web::PageZoom({pageWidth, pageHeight, frameWidth, frameHeight});
}

// source: "button", "drop", "reload", "example" or "editor". A size below 0:
// the browser could not read the file. 0 when loading is refused now.
EMSCRIPTEN_KEEPALIVE int zynt_load(const char* source, const char* name, const char* bytes,
                                   int size) {
    if (size < 0) return Session().load(SourceNamed(source), name, std::nullopt);
    return Session().load(SourceNamed(source), name,
                          std::string_view(bytes, static_cast<std::size_t>(size)));
}

// Whether a file from source may load now: 1 yes, 0 refused.
EMSCRIPTEN_KEEPALIVE int zynt_may_load(const char* source) {
    return Session().mayLoad(SourceNamed(source)) == zynt::LoadAnswer::Load ? 1 : 0;
}

// A run button by its number in Button. "Загрузить" comes with its file, through zynt_load.
EMSCRIPTEN_KEEPALIVE void zynt_press(int button) {
    auto& s = Session();
    switch (static_cast<zynt::Button>(button)) {
        case zynt::Button::Start:
            return s.start();
        case zynt::Button::Stop:
            return s.stop();
        case zynt::Button::Next:
            return s.next();
        case zynt::Button::Load:
            return;
    }
}

// The bytes the core's allocations hold now: for the benchmarks, since the
// module's memory only ever grows.
EMSCRIPTEN_KEEPALIVE int zynt_heap_in_use() {
    return static_cast<int>(mallinfo().uordblks);
}

EMSCRIPTEN_KEEPALIVE int zynt_tick() {
    return Session().tick();
}

EMSCRIPTEN_KEEPALIVE void zynt_set_step_mode(int step) {
    Session().setStepMode(step != 0);
}

EMSCRIPTEN_KEEPALIVE void zynt_set_speed(int index) {
    Session().setSpeed(index);
}

EMSCRIPTEN_KEEPALIVE void zynt_set_input_line(const char* line) {
    Session().setInputLine(line);
}

EMSCRIPTEN_KEEPALIVE void zynt_show_command(int unit) {
    Session().showCommand(unit);
}

EMSCRIPTEN_KEEPALIVE void zynt_select_cell(int column, int row) {
    Session().selectCell(column, row);
}

// Ticks travel as doubles: exact far beyond any run's length.
EMSCRIPTEN_KEEPALIVE int zynt_go_to_tick(double tick, int unit) {
    return Session().goToTick(static_cast<zynt::Tick>(tick), unit) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int zynt_step_forward(int unit) {
    return Session().stepForward(unit) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* zynt_state(int afterLoad, double screenFrom) {
    return Returned(Session().stateJson(afterLoad != 0, static_cast<std::size_t>(screenFrom)));
}

EMSCRIPTEN_KEEPALIVE const char* zynt_table(int first, int count) {
    return Returned(Session().tableJson(first, count));
}

EMSCRIPTEN_KEEPALIVE const char* zynt_timeline(double firstTick, double tickWidth, double width,
                                               double height, double top) {
    return Returned(Session().timelineJson(View(firstTick, tickWidth, width, height, top)));
}

EMSCRIPTEN_KEEPALIVE const char* zynt_timeline_hit(double firstTick, double tickWidth, double width,
                                                   double height, double top, double x, double y) {
    return Returned(
        Session().timelineHitJson(View(firstTick, tickWidth, width, height, top), x, y));
}

// The timeline window's view: see WebSession::timelineRefresh.
EMSCRIPTEN_KEEPALIVE const char* zynt_timeline_resize(double width, double height) {
    return Returned(Session().timelineResize(width, height));
}

EMSCRIPTEN_KEEPALIVE const char* zynt_timeline_rows_from(double top) {
    return Returned(Session().timelineRowsFrom(top));
}

EMSCRIPTEN_KEEPALIVE const char* zynt_timeline_refresh(int visible) {
    return Returned(Session().timelineRefresh(visible != 0));
}

EMSCRIPTEN_KEEPALIVE void zynt_timeline_forget() {
    Session().timelineForget();
}

EMSCRIPTEN_KEEPALIVE const char* zynt_timeline_zoom(int steps, double atX) {
    return Returned(Session().timelineZoom(steps, atX));
}

EMSCRIPTEN_KEEPALIVE const char* zynt_timeline_scroll_to(double firstTick) {
    return Returned(Session().timelineScrollTo(static_cast<zynt::Tick>(firstTick)));
}

EMSCRIPTEN_KEEPALIVE const char* zynt_timeline_scroll_pages(int pages) {
    return Returned(Session().timelineScrollPages(pages));
}

EMSCRIPTEN_KEEPALIVE const char* zynt_timeline_reveal() {
    return Returned(Session().timelineReveal());
}

EMSCRIPTEN_KEEPALIVE const char* zynt_timeline_part(double left, double right) {
    return Returned(Session().timelinePartJson(left, right));
}

EMSCRIPTEN_KEEPALIVE const char* zynt_timeline_description() {
    return Returned(Session().timelineDescription());
}

EMSCRIPTEN_KEEPALIVE const char* zynt_timeline_svg() {
    return Returned(Session().timelineSvg());
}

// The statistics window's content, or null when nothing changed and always is 0.
EMSCRIPTEN_KEEPALIVE const char* zynt_stats(int always) {
    return Returned(Session().statsJson(always != 0));
}

EMSCRIPTEN_KEEPALIVE void zynt_timeline_marks(int path, int waitsOf) {
    Session().setTimelineMarks(path != 0, waitsOf);
}

// The program editor. Its texts go in whole or as the lines a keystroke changed.
// The file's bytes are written into the editor's own room for them first
// (zynt_editor_room), so that a big file is not also copied there.
EMSCRIPTEN_KEEPALIVE char* zynt_editor_room(int size) {
    return Editor().room(static_cast<std::size_t>(size));
}

EMSCRIPTEN_KEEPALIVE const char* zynt_editor_open(const char* name) {
    return Returned(Editor().openRoomJson(name));
}

EMSCRIPTEN_KEEPALIVE const char* zynt_editor_new_file() {
    return Returned(Editor().newFileJson());
}

EMSCRIPTEN_KEEPALIVE const char* zynt_editor_convert_utf8() {
    return Returned(Editor().convertUtf8Json());
}

EMSCRIPTEN_KEEPALIVE const char* zynt_editor_name() {
    return Returned(Editor().name());
}

EMSCRIPTEN_KEEPALIVE int zynt_editor_modified() {
    return Editor().modified() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int zynt_editor_asks_before_load(const char* name) {
    return Editor().asksBeforeLoad(name) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int zynt_editor_follows_load(const char* name, const char* bytes, int size) {
    return Editor().followsLoad(name, std::string_view(bytes, static_cast<std::size_t>(size))) ? 1
                                                                                               : 0;
}

// The text was saved under name as these bytes; 1 when the machine's file is now that one,
// whose name the machine then takes.
EMSCRIPTEN_KEEPALIVE int zynt_editor_saved(const char* name, const char* bytes, int size) {
    if (!Editor().saved(name, std::string_view(bytes, static_cast<std::size_t>(size)))) return 0;
    Session().renameFile(Editor().name());
    return 1;
}

// lastHeld below 0: the text field held whole lines; else it held each line
// from fromColumn on, and lastHeld columns of the last line replaced.
EMSCRIPTEN_KEEPALIVE int zynt_editor_replace(double first, double count, double newCount,
                                             const char* text, int size, double fromColumn,
                                             double lastHeld) {
    const auto n = [](double v) { return static_cast<std::size_t>(v); };
    return Editor().replace(n(first), n(count), n(newCount),
                            std::string_view(text, static_cast<std::size_t>(size)), lastHeld >= 0,
                            n(fromColumn), lastHeld >= 0 ? n(lastHeld) : 0)
               ? 1
               : 0;
}

// A big text's edit, kept for undo with where the caret was and went.
EMSCRIPTEN_KEEPALIVE int zynt_editor_edit(double first, double count, double newCount,
                                          const char* text, int size, double fromColumn,
                                          double lastHeld, double beforeLine, double beforeColumn,
                                          double afterLine, double afterColumn) {
    const auto n = [](double v) { return static_cast<std::size_t>(v); };
    return Editor().edit(n(first), n(count), n(newCount),
                         std::string_view(text, static_cast<std::size_t>(size)), n(fromColumn),
                         n(lastHeld), {n(beforeLine), n(beforeColumn)},
                         {n(afterLine), n(afterColumn)})
               ? 1
               : 0;
}

EMSCRIPTEN_KEEPALIVE const char* zynt_editor_text_between(double fromLine, double fromColumn,
                                                          double toLine, double toColumn) {
    const auto n = [](double v) { return static_cast<std::size_t>(v); };
    return Returned(Editor().textBetween({n(fromLine), n(fromColumn)}, {n(toLine), n(toColumn)}));
}

EMSCRIPTEN_KEEPALIVE const char* zynt_editor_replace_between(double fromLine, double fromColumn,
                                                             double toLine, double toColumn,
                                                             const char* text, int size) {
    const auto n = [](double v) { return static_cast<std::size_t>(v); };
    return Returned(Editor().replaceBetweenJson({n(fromLine), n(fromColumn)},
                                                {n(toLine), n(toColumn)},
                                                std::string_view(text, static_cast<std::size_t>(size))));
}

EMSCRIPTEN_KEEPALIVE const char* zynt_editor_undo() {
    return Returned(Editor().undoJson());
}

EMSCRIPTEN_KEEPALIVE const char* zynt_editor_redo() {
    return Returned(Editor().redoJson());
}

EMSCRIPTEN_KEEPALIVE double zynt_editor_line_count() {
    return static_cast<double>(Editor().lineCount());
}

EMSCRIPTEN_KEEPALIVE const char* zynt_editor_lines(double first, double count, double fromColumn,
                                                   double columns) {
    const auto n = [](double v) { return static_cast<std::size_t>(v); };
    return Returned(Editor().linesJson(n(first), n(count), n(fromColumn), n(columns)));
}

EMSCRIPTEN_KEEPALIVE double zynt_editor_window_columns() {
    return static_cast<double>(zynt::web::PageEditor::kWindowColumns);
}

EMSCRIPTEN_KEEPALIVE double zynt_editor_window_from(double column) {
    return static_cast<double>(zynt::web::PageEditor::windowFrom(static_cast<std::size_t>(column)));
}

EMSCRIPTEN_KEEPALIVE const char* zynt_editor_problems() {
    return Returned(Editor().problemsJson());
}

EMSCRIPTEN_KEEPALIVE double zynt_editor_line_of_cell(int unit, int address) {
    return static_cast<double>(Editor().lineOfCell(unit, address));
}

EMSCRIPTEN_KEEPALIVE const char* zynt_editor_cells(double line) {
    return Returned(Editor().cellsJson(static_cast<std::size_t>(line)));
}

// The bytes themselves are read from zynt_editor_encoded, zynt_editor_encoded_size long.
EMSCRIPTEN_KEEPALIVE const char* zynt_editor_encode(const char* text, int size, int toLoad) {
    return Returned(
        Editor().encodeJson(std::string_view(text, static_cast<std::size_t>(size)), toLoad != 0));
}

// The same for the text the core holds, which the page need not hand over.
EMSCRIPTEN_KEEPALIVE const char* zynt_editor_encode_own(int toLoad) {
    const std::string text(Editor().text());
    return Returned(Editor().encodeJson(text, toLoad != 0));
}

EMSCRIPTEN_KEEPALIVE const char* zynt_editor_find(const char* wanted, double line, double column,
                                                  int backward) {
    return Returned(Editor().findJson(wanted, static_cast<std::size_t>(line),
                                      static_cast<std::size_t>(column), backward != 0));
}

EMSCRIPTEN_KEEPALIVE int zynt_editor_settle() {
    return Editor().settle();
}

EMSCRIPTEN_KEEPALIVE const char* zynt_editor_encoded() {
    return Editor().encoded().data();
}

EMSCRIPTEN_KEEPALIVE const char* zynt_editor_place(int pageWidth, int pageHeight, int width,
                                                   int height, const char* others,
                                                   int panelClientLeft, int panelClientTop) {
    return Returned(zynt::web::PageEditor::placeJson({0, 0, pageWidth, pageHeight}, width, height,
                                                     others, {panelClientLeft, panelClientTop}));
}

// "Поделиться": the page's address with the program, which the page packed
// with its own CompressionStream, or why it is refused.
EMSCRIPTEN_KEEPALIVE const char* zynt_link_address(const char* base, const char* deflated,
                                                   int size, const char* task) {
    const zynt::LinkAddress made =
        zynt::ProgramLinkAddress(base, std::string_view(deflated, static_cast<std::size_t>(size)), task);
    return Returned(nlohmann::json{{"address", made.address}, {"error", made.error}}.dump());
}

// The program an address carries, still packed, with the name it loads
// under; "broken" is what the page says when it cannot unpack it.
EMSCRIPTEN_KEEPALIVE const char* zynt_link_parse(const char* address) {
    const zynt::ProgramLink link = zynt::ParseProgramLink(address);
    nlohmann::json bytes = nlohmann::json::array();
    for (const char c : link.deflated) bytes.push_back(static_cast<unsigned char>(c));
    return Returned(nlohmann::json{{"found", link.found},
                                   {"deflated", bytes},
                                   {"task", link.task},
                                   {"name", zynt::LinkProgramName(link.task)},
                                   {"error", link.error},
                                   {"broken", zynt::BrokenLinkText()}}
                        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The check window: its words, the task chosen (a built-in one by its place,
// -1 for none, or a cases file's bytes), "Проверить", a failed case run.
EMSCRIPTEN_KEEPALIVE const char* zynt_check_setup() {
    return Returned(zynt::web::PageCheck::setupJson());
}

EMSCRIPTEN_KEEPALIVE const char* zynt_check_choose(int index) {
    return Returned(Check().chooseBuiltInJson(index));
}

EMSCRIPTEN_KEEPALIVE const char* zynt_check_choose_file(const char* bytes, int size) {
    return Returned(Check().chooseFileJson(std::string_view(bytes, static_cast<std::size_t>(size))));
}

EMSCRIPTEN_KEEPALIVE const char* zynt_check() {
    return Returned(Check().checkJson());
}

EMSCRIPTEN_KEEPALIVE const char* zynt_check_replay(int row) {
    return Returned(Check().replayJson(row));
}

}  // extern "C"
