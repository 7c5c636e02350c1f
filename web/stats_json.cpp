#include "stats_json.h"

#include <variant>

#include "figures_text.h"
#include "json_out.h"
#include "shape_json.h"
#include "stats_layout.h"

namespace zynt::web {

std::string StatsJson(const RunFigures& figures, const PerUnit<bool>& rows, int chosen) {
    JsonOut json;
    json.beginObject()
        .field("summary", RunSummaryText(figures))
        .field("path", PathLineText(figures))
        .key("bars")
        .beginArray();
    for (int u : ShownUnits(rows)) {
        const TimelinePicture bar = UnitBarPicture(figures, u, u == chosen);
        json.beginObject()
            .field("unit", u)
            .field("name", UnitFiguresSentence(figures, u))
            .field("width", bar.width)
            .field("height", bar.height)
            .field("background", bar.background)
            .key("shapes")
            .beginArray();
        for (const Shape& shape : bar.shapes) std::visit(ShapeJson{json}, shape);
        json.endArray().endObject();
    }
    json.endArray().key("links").beginArray();
    for (const std::vector<std::string>& row : LinkTable(figures, rows)) {
        json.beginArray();
        for (const std::string& cell : row) json.value(cell);
        json.endArray();
    }
    return json.endArray().endObject().take();
}

}  // namespace zynt::web
