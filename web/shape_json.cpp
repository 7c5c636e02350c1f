#include "shape_json.h"

namespace zynt::web {

void ShapeJson::operator()(const BoxShape& b) const {
    json.beginArray().value("b").value(b.x).value(b.y).value(b.width).value(b.height);
    json.value(b.fill).value(b.outline).value(b.hatched).endArray();
}

void ShapeJson::operator()(const LineShape& l) const {
    json.beginArray().value("l").value(l.x1).value(l.y1).value(l.x2).value(l.y2);
    json.value(l.colour).value(l.width).value(l.arrowHead).value(l.dashed);
    if (l.arrowHead) {
        for (const ShapePoint& p : ArrowHeadOf(l)) json.value(p.x).value(p.y);
    }
    json.endArray();
}

void ShapeJson::operator()(const TextShape& t) const {
    json.beginArray().value("t").value(t.x).value(t.y).value(t.text).value(t.colour);
    json.value(t.pixelSize).value(static_cast<int>(t.anchor)).value(t.bold).endArray();
}

}  // namespace zynt::web
