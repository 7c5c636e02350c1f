#include "timeline_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "use_look.h"

namespace zynt {
namespace {

// Colours, laid out $00BBGGRR.
constexpr ShapeColour kWhite = 0xFFFFFF;
constexpr ShapeColour kGridLine = 0xE1E1E1;
constexpr ShapeColour kAxisText = 0x404040;
constexpr ShapeColour kRowName = 0x000080;  // maroon, as the unit titles
constexpr ShapeColour kTransfer = 0xA00000;
constexpr ShapeColour kCursor = 0xDC3C1E;
constexpr ShapeColour kDeadlock = 0x0000C8;

constexpr double kAxisHeight = 18;
constexpr double kRowHeight = 26;
constexpr double kMinRowHeight = 10;  // only where a deadlock band asks for room
constexpr double kBandLine = 15;
constexpr double kBandPad = 6;
constexpr double kBandTextLeft = 8;
constexpr int kBandTextSize = 12;
constexpr double kBottom = 8;
constexpr double kMinLabelGap = 40;  // pixels between two tick numbers
constexpr double kTextWidth = 7;     // a character of the small texts, roughly
constexpr std::size_t kMostRunText = 6;
constexpr double kRunTextSize = 10;
constexpr double kValueSize = 10;
// Room between the cells of two rows for a value: its digits' height and a pixel each side.
constexpr double kLane = 10;
constexpr double kArrowClearance = 3;  // between an arrow and a letter beside it

UseLook LookOf(Activity what) {
    return LookOfUse(UseOf(what));
}

const char* DoingOf(Activity what) {
    switch (what) {
        case Activity::Idle:
            return "стоит на конце программы";
        case Activity::Ordinary:
            return "выполняет команду";
        case Activity::Console:
            return "работает с пультом";
        case Activity::Waiting:
            return "ждёт партнёра по обмену";
        case Activity::ExchangeDone:
            return "завершает обмен";
    }
    return "";
}

// Where everything goes in one picture.
struct Geometry {
    std::vector<int> units;  // the rows, top to bottom
    std::vector<std::string> bandLines;
    double axisTop = 0;
    double rowsTop = 0;
    double rowHeight = kRowHeight;
    double width = 0;
    double height = 0;
    Tick first = 1;
    Tick columns = 0;
    double tickWidth = 1;

    double x(Tick t) const { return ColumnLeft({first, tickWidth}, t); }
    // The space between a row's edge and its cells: half of a lane for values.
    static double inset() { return kLane / 2; }
    double rowsBottom() const { return rowsTop + rowHeight * double(units.size()); }
    double rowTop(int u) const {
        const auto at = std::find(units.begin(), units.end(), u);
        return at == units.end() ? -1 : rowsTop + rowHeight * double(at - units.begin());
    }
    Tick end() const { return first + columns; }  // one past the last column
};

Geometry GeometryOf(const TimelineInput& input, const TimelineView& view) {
    Geometry g;
    for (int u = 0; u < kUnits; ++u) {
        if (u == 0 || input.rows[u]) g.units.push_back(u);
    }
    const double rows = double(g.units.size());
    if (input.deadlock) g.bandLines = DeadlockLines(*input.deadlock);
    if (view.height > 0 && !g.bandLines.empty()) {
        // The rows keep their least height; the band gives up its last lines.
        const double room = view.height - kAxisHeight - kBottom - rows * kMinRowHeight - kBandPad;
        const auto fit = static_cast<std::size_t>(std::max(1.0, std::floor(room / kBandLine)));
        if (fit < g.bandLines.size()) {
            const std::size_t hidden = g.bandLines.size() - fit + 1;
            g.bandLines.resize(fit);
            g.bandLines.back() = "… и ещё строк: " + std::to_string(hidden);
        }
    }
    const double band = g.bandLines.empty() ? 0 : kBandPad + kBandLine * double(g.bandLines.size());
    g.axisTop = band;
    g.rowsTop = band + kAxisHeight;
    if (view.height > 0) {
        const double free = view.height - g.rowsTop - kBottom;
        g.rowHeight = std::clamp(std::floor(free / rows), kTimelineReadableRowHeight, kRowHeight);
    }
    g.width = view.width;
    g.height = std::max(view.height, g.rowsBottom() + kBottom);
    g.first = std::max<Tick>(1, view.firstTick);
    g.tickWidth = view.tickWidth;
    g.columns = ColumnsFor(view, view.width);
    return g;
}

Tick LabelStep(double tickWidth) {
    for (Tick step = 1;; step *= 10) {
        for (Tick factor : {1, 2, 5}) {
            if (double(step * factor) * tickWidth >= kMinLabelGap) return step * factor;
        }
    }
}

void AddBand(const Geometry& g, TimelinePicture& p) {
    if (g.bandLines.empty()) return;
    p.shapes.push_back(BoxShape{0, 0, g.width, g.axisTop, kDeadlock, kNoColour, false});
    for (std::size_t i = 0; i < g.bandLines.size(); ++i) {
        p.shapes.push_back(TextShape{kBandTextLeft, kBandPad / 2 + kBandLine * double(i + 1) - 3,
                                     g.bandLines[i], kWhite, kBandTextSize, TextAnchor::Start,
                                     i == 0});
    }
}

void AddAxisAndRows(const Geometry& g, TimelinePicture& p) {
    const Tick step = LabelStep(g.tickWidth);
    for (Tick t = (g.first + step - 1) / step * step; t < g.end(); t += step) {
        const double centre = g.x(t) + g.tickWidth / 2;
        p.shapes.push_back(LineShape{centre, g.rowsTop, centre, g.rowsBottom(), kGridLine, 1});
        p.shapes.push_back(TextShape{centre, g.axisTop + 13, std::to_string(t), kAxisText, 10,
                                     TextAnchor::Middle, false});
    }
    for (std::size_t i = 0; i <= g.units.size(); ++i) {
        const double y = g.rowsTop + g.rowHeight * double(i);
        p.shapes.push_back(LineShape{0, y, g.width, y, kGridLine, 1});
    }
}

// A transfer's arrow: from the edge of the sender's cells to that of the receiver's.
struct Arrow {
    const Transfer* transfer;
    double x, y1, y2;
    double lane;  // the boundary between the sender's row and the next row on the way
    double top() const { return std::min(y1, y2); }
    double bottom() const { return std::max(y1, y2); }
};

std::vector<Arrow> ArrowsOf(const Geometry& g, const RunRecord& record) {
    std::vector<Arrow> arrows;
    const double inset = g.inset();
    for (const Transfer& t : record.transfersBetween(g.first, g.end())) {
        const double from = g.rowTop(t.sender), to = g.rowTop(t.receiver);
        if (from < 0 || to < 0) continue;
        const bool down = to > from;
        const double x = g.x(t.tick) + g.tickWidth / 2;
        const double y1 = down ? from + g.rowHeight - inset : from + inset;
        const double y2 = down ? to + inset - 1 : to + g.rowHeight - inset + 1;
        arrows.push_back({&t, x, y1, y2, down ? from + g.rowHeight : from});
    }
    return arrows;
}

// Where a run's text ends: at the run's right end, or left of an arrow
// that would cross it; nothing when no place in the run is clear.
std::optional<double> TextEnd(double left, double right, double top, double bottom, double width,
                              const std::vector<Arrow>& arrows) {
    double end = right - 3;
    for (bool moved = true; moved;) {
        moved = false;
        for (const Arrow& a : arrows) {
            const bool crosses = a.top() < bottom && a.bottom() > top &&
                                 a.x + kArrowClearance > end - width && a.x - kArrowClearance < end;
            if (!crosses) continue;
            end = a.x - kArrowClearance - 1;
            moved = true;
        }
        if (moved && end - width < left + 2) return std::nullopt;
    }
    return end;
}

void AddRuns(const Geometry& g, const RunRecord& record, const std::vector<Arrow>& arrows,
             TimelinePicture& p) {
    const double inset = g.inset();
    const bool outlined = g.tickWidth >= 4;
    for (int u : g.units) {
        const std::vector<UnitRun>& runs = record.runs(u);
        auto run = std::partition_point(runs.begin(), runs.end(),
                                        [&g](const UnitRun& r) { return r.end() <= g.first; });
        const double top = g.rowTop(u) + inset;
        const double height = g.rowHeight - 2 * inset;
        for (; run != runs.end() && run->start < g.end(); ++run) {
            const double left = g.x(std::max(run->start, g.first));
            const double right = g.x(std::min(run->end(), g.end()));
            const UseLook look = LookOf(run->what);
            p.shapes.push_back(BoxShape{left, top, right - left, height, look.fill,
                                        outlined || look.hatched ? look.outline : kNoColour,
                                        look.hatched});
            // The text keeps to the run's right end, where a growing run
            // changes, so that a tick redraws only the newest columns.
            const std::string_view text = record.text(*run);
            if (run->what == Activity::Idle || text.empty()) continue;
            if (text.size() > kMostRunText) continue;
            if (right - left < kTextWidth * double(text.size()) + 6) continue;
            const double baseline = top + height / 2 + 4;
            const std::optional<double> end =
                TextEnd(left, right, baseline - kRunTextSize, baseline + kRunTextSize / 3,
                        TimelineTextWidth(text, kRunTextSize), arrows);
            if (!end) continue;
            p.shapes.push_back(TextShape{*end, baseline, std::string(text), 0, int(kRunTextSize),
                                         TextAnchor::End, false});
        }
    }
}

void AddTransfers(const Geometry& g, const std::vector<Arrow>& arrows, TimelinePicture& p) {
    for (const Arrow& a : arrows) {
        p.shapes.push_back(LineShape{a.x, a.y1, a.x, a.y2, kTransfer, 1.5, true});
        if (g.tickWidth < 8) continue;
        // In the lane between the rows, clear of the cells above and below.
        const std::string value = std::to_string(a.transfer->value);
        p.shapes.push_back(TextShape{a.x + 4, a.lane + kValueSize * 0.37, value, kTransfer,
                                     int(kValueSize), TextAnchor::Start, true});
    }
}

void AddDeadlockMark(const Geometry& g, const Deadlock& deadlock, TimelinePicture& p) {
    if (deadlock.tick >= g.end()) return;
    const double x = std::max(kTimelineLabelWidth, g.x(deadlock.tick));
    const double y = g.rowsBottom() + 3;
    p.shapes.push_back(LineShape{x, g.rowsTop, x, y, kDeadlock, 2, false, true});
    p.shapes.push_back(LineShape{x, y, g.width, y, kDeadlock, 4});
}

double RowMiddle(const Geometry& g, int u) {
    return g.rowTop(u) + g.rowHeight / 2;
}

void AddCriticalPath(const Geometry& g, const std::vector<PathPiece>& path, TimelinePicture& p) {
    auto piece = std::partition_point(path.begin(), path.end(),
                                      [&g](const PathPiece& q) { return q.to < g.first; });
    if (piece != path.begin()) --piece;  // its step into the first piece shown
    const PathPiece* before = nullptr;
    for (; piece != path.end() && piece->from < g.end(); before = &*piece, ++piece) {
        if (g.rowTop(piece->unit) < 0) continue;
        const double y = RowMiddle(g, piece->unit);
        const double left = g.x(std::max(piece->from, g.first));
        const double right = g.x(std::min(piece->to + 1, g.end()));
        if (before && g.rowTop(before->unit) >= 0 && piece->from >= g.first) {
            p.shapes.push_back(
                LineShape{left, RowMiddle(g, before->unit), left, y, kPathColour, 3});
        }
        if (piece->to >= g.first) p.shapes.push_back(LineShape{left, y, right, y, kPathColour, 3});
    }
}

// Each of the unit's waits: its cells framed twice, the partner's same
// ticks framed once, and a dashed line from the one to the other.
void AddWaits(const Geometry& g, const RunStatistics& stats, int u, Tick limit,
              TimelinePicture& p) {
    if (g.rowTop(u) < 0) return;
    const std::vector<RunStatistics::UseRun>& runs = stats.runs(u);
    auto run = std::partition_point(runs.begin(), runs.end(), [&g](const auto& r) {
        return r.start < g.first;
    });
    if (run != runs.begin()) --run;
    const double inset = g.inset(), height = g.rowHeight - 2 * inset;
    for (; run != runs.end() && run->start < g.end() && run->start <= limit; ++run) {
        if (run->what.use != TickUse::Waiting) continue;
        const Tick end = run + 1 != runs.end() ? (run + 1)->start : stats.lastTick() + 1;
        const Tick last = std::min({end, g.end(), limit + 1});
        const Tick first = std::max(run->start, g.first);
        if (last <= first) continue;
        const double left = g.x(first), width = g.x(last) - left;
        const double top = g.rowTop(u) + inset;
        p.shapes.push_back(BoxShape{left, top, width, height, kNoColour, kWaitMarkColour, false});
        p.shapes.push_back(
            BoxShape{left + 1, top + 1, width - 2, height - 2, kNoColour, kWaitMarkColour, false});
        const int partner = run->what.partner;
        if (partner < 0 || g.rowTop(partner) < 0) continue;
        p.shapes.push_back(BoxShape{left, g.rowTop(partner) + inset, width, height, kNoColour,
                                    kWaitMarkColour, false});
        const double y1 = RowMiddle(g, u), y2 = RowMiddle(g, partner);
        p.shapes.push_back(
            LineShape{left + 2, y1, left + 2, y2, kWaitMarkColour, 1.5, false, true});
    }
}

void AddCursor(const Geometry& g, Tick cursor, TimelinePicture& p) {
    if (cursor < 0 || cursor + 1 < g.first || cursor >= g.end()) return;
    const double x = g.x(cursor + 1);
    p.shapes.push_back(LineShape{x, g.axisTop, x, g.rowsBottom() + 6, kCursor, 2});
}

}  // namespace

double TimelineTextWidth(std::string_view text, double pixelSize) {
    std::size_t characters = 0;
    for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
    return kLetterWidth * pixelSize * double(characters);
}

double ColumnLeft(const TimelineView& view, Tick t) {
    return kTimelineLabelWidth + double(t - std::max<Tick>(1, view.firstTick)) * view.tickWidth;
}

Tick ColumnsFor(const TimelineView& view, double width) {
    if (view.tickWidth <= 0) return 0;
    return std::max<Tick>(0, Tick(std::ceil((width - kTimelineLabelWidth) / view.tickWidth)));
}

TimelinePicture LayoutTimeline(const TimelineInput& input, const TimelineView& view) {
    const Geometry g = GeometryOf(input, view);
    TimelinePicture p;
    p.width = g.width;
    p.height = g.height;
    AddBand(g, p);
    AddAxisAndRows(g, p);
    if (input.record) {
        const std::vector<Arrow> arrows = ArrowsOf(g, *input.record);
        AddRuns(g, *input.record, arrows, p);
        AddTransfers(g, arrows, p);
    }
    if (input.statistics && input.waitsOf >= 0) {
        const Tick limit = input.cursor >= 0 ? input.cursor : input.statistics->lastTick();
        AddWaits(g, *input.statistics, input.waitsOf, limit, p);
    }
    if (input.criticalPath) AddCriticalPath(g, *input.criticalPath, p);
    if (input.deadlock) AddDeadlockMark(g, *input.deadlock, p);
    // The names stay readable over runs that start left of the first column.
    p.shapes.push_back(BoxShape{0, g.rowsTop, kTimelineLabelWidth, g.rowsBottom() - g.rowsTop,
                                kWhite, kNoColour, false});
    for (int u : g.units) {
        p.shapes.push_back(TextShape{6, g.rowTop(u) + g.rowHeight / 2 + 4, UnitName(u), kRowName,
                                     11, TextAnchor::Start, true});
    }
    AddCursor(g, input.cursor, p);
    return p;
}

TimelinePicture LayoutWholeRun(const TimelineInput& input) {
    constexpr double kMostWidth = 20000, kRightMargin = 16;
    const Tick last = input.record ? std::max<Tick>(1, input.record->lastTick()) : 1;
    TimelineView view;
    view.tickWidth = std::clamp(kMostWidth / double(last), 0.01, 16.0);
    view.width = kTimelineLabelWidth + double(last) * view.tickWidth + kRightMargin;
    // A short run still shows the whole explanation of its deadlock.
    if (input.deadlock) {
        for (const std::string& line : DeadlockLines(*input.deadlock)) {
            view.width = std::max(
                view.width, kBandTextLeft + TimelineTextWidth(line, kBandTextSize) + kRightMargin);
        }
    }
    return LayoutTimeline(input, view);
}

double TimelinePictureHeight(const TimelineInput& input, const TimelineView& view) {
    return GeometryOf(input, view).height;
}

std::optional<TimelineHit> HitAt(const TimelineInput& input, const TimelineView& view, double x,
                                 double y) {
    if (x < kTimelineLabelWidth || view.tickWidth <= 0) return std::nullopt;
    const Geometry g = GeometryOf(input, view);
    TimelineHit hit;
    hit.tick = g.first + Tick(std::floor((x - kTimelineLabelWidth) / g.tickWidth));
    y += view.top;
    if (y >= g.rowsTop && y < g.rowsBottom()) {
        hit.unit = g.units[std::size_t((y - g.rowsTop) / g.rowHeight)];
    }
    return hit;
}

std::string CellText(const TimelineInput& input, const TimelineHit& hit) {
    if (!input.record || hit.tick < 1 || hit.tick > input.record->lastTick()) return {};
    std::string text = "Такт " + std::to_string(hit.tick);
    if (hit.unit < 0) return text;
    const RunRecord& record = *input.record;
    const UnitRun* run = record.at(hit.unit, hit.tick);
    if (!run) return text;
    text += ", " + UnitName(hit.unit) + ": " + DoingOf(run->what) + "\nадрес " +
            std::to_string(run->address);
    if (!record.text(*run).empty()) text += ", команда " + std::string(record.text(*run));
    for (const Transfer& t : record.transfersBetween(hit.tick, hit.tick + 1)) {
        if (t.sender != hit.unit && t.receiver != hit.unit) continue;
        text += "\nпередача: " + UnitName(t.sender) + " → " + UnitName(t.receiver) + ", значение " +
                std::to_string(t.value);
    }
    return text;
}

}  // namespace zynt
