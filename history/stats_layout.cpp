#include "stats_layout.h"

#include <algorithm>

#include "deadlock.h"
#include "figures_text.h"
#include "timeline_layout.h"
#include "use_look.h"

namespace zynt {
namespace {

constexpr ShapeColour kRowName = 0x000080;  // as the timeline's unit names
constexpr ShapeColour kFrame = 0x909090;
constexpr double kBarTop = 3;
constexpr double kBarBottom = kStatsBarHeight - 3;
constexpr double kBaseline = 16;
constexpr double kTextGap = 10;
constexpr int kTextSize = 12;

// Where each use's part of the bar starts and ends.
struct BarPart {
    TickUse use;
    double left, right;
};

std::vector<BarPart> PartsOf(const RunFigures& f, int u) {
    std::vector<BarPart> parts;
    if (f.ticks <= 0) return parts;
    double x = kTimelineLabelWidth;
    for (TickUse use : kBarOrder) {
        const Tick n = f.units[u].of(use);
        if (n == 0) continue;
        const double width = std::max(1.0, kStatsBarLength * double(n) / double(f.ticks));
        parts.push_back({use, x, x + width});
        x += width;
    }
    return parts;
}

}  // namespace

std::string UnitBarText(const RunFigures& f, int u) {
    const UnitFigures& unit = f.units[u];
    std::string text = "занят " + std::to_string(unit.busy()) + " из " + std::to_string(f.ticks) +
                       " (" + PercentText(f.busyShare(u)) + ")";
    if (unit.of(TickUse::Waiting) > 0)
        text += ", ждал " + std::to_string(unit.of(TickUse::Waiting)) + ": " + WaitedForText(unit);
    if (unit.caused > 0) text += ", его ждали " + std::to_string(unit.caused);
    return text;
}

TimelinePicture UnitBarPicture(const RunFigures& f, int u, bool chosen) {
    TimelinePicture p;
    p.width = kStatsBarWidth;
    p.height = kStatsBarHeight;
    const double height = kBarBottom - kBarTop;
    p.shapes.push_back(TextShape{6, kBaseline, UnitName(u), kRowName, 11, TextAnchor::Start, true});
    p.shapes.push_back(BoxShape{kTimelineLabelWidth, kBarTop, kStatsBarLength, height, kNoColour,
                                kFrame, false});
    for (const BarPart& part : PartsOf(f, u)) {
        const UseLook look = LookOfUse(part.use);
        p.shapes.push_back(BoxShape{part.left, kBarTop, part.right - part.left, height, look.fill,
                                    look.outline, look.hatched});
        if (chosen && part.use == TickUse::Waiting) {
            p.shapes.push_back(BoxShape{part.left - 1, kBarTop - 1, part.right - part.left + 2,
                                        height + 2, kNoColour, kWaitMarkColour, false});
            p.shapes.push_back(BoxShape{part.left - 2, kBarTop - 2, part.right - part.left + 4,
                                        height + 4, kNoColour, kWaitMarkColour, false});
        }
    }
    p.shapes.push_back(TextShape{kTimelineLabelWidth + kStatsBarLength + kTextGap, kBaseline,
                                 UnitBarText(f, u), 0, kTextSize, TextAnchor::Start, false});
    return p;
}

std::vector<int> ShownUnits(const PerUnit<bool>& rows) {
    std::vector<int> units;
    for (int u = 0; u < kUnits; ++u) {
        if (u == 0 || rows[u]) units.push_back(u);
    }
    return units;
}

TextTable LinkTable(const RunFigures& f, const PerUnit<bool>& rows) {
    const std::vector<int> units = ShownUnits(rows);
    TextTable table;
    std::vector<std::string> heading{"от \\ к"};
    for (int v : units) heading.push_back(UnitName(v));
    table.push_back(std::move(heading));
    for (int s : units) {
        std::vector<std::string> row{UnitName(s)};
        for (int v : units) {
            const bool joined = s != v && (s == 0 || v == 0);
            if (!joined) {
                row.emplace_back();
                continue;
            }
            const LinkFlow& flow = s == 0 ? f.links[v].fromHub : f.links[s].toHub;
            row.push_back(flow.count == 0 ? "—"
                                          : std::to_string(flow.count) + ", сумма " +
                                                std::to_string(flow.sum));
        }
        table.push_back(std::move(row));
    }
    return table;
}

std::string PathLineText(const RunFigures& f) {
    return "Критический путь: " + CriticalPathText(f) + ".";
}

}  // namespace zynt
