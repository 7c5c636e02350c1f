#include "svg_writer.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace zynt {
namespace {

std::string Hex(ShapeColour bgr) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", bgr & 0xFF, (bgr >> 8) & 0xFF,
                  (bgr >> 16) & 0xFF);
    return text;
}

std::string Paint(ShapeColour c) {
    return c == kNoColour ? "none" : Hex(c);
}

// Short numbers: whole pixels without a fraction, others to two places.
std::string Num(double v) {
    char text[32];
    if (v == std::floor(v)) {
        std::snprintf(text, sizeof text, "%.0f", v);
    } else {
        std::snprintf(text, sizeof text, "%.2f", v);
    }
    return text;
}

std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                // Control characters are not allowed in XML 1.0.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
        }
    }
    return out;
}

const char* AnchorName(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::Start:
            return "start";
        case TextAnchor::Middle:
            return "middle";
        case TextAnchor::End:
            return "end";
    }
    return "start";
}

void Write(const BoxShape& b, std::ostream& out, int& hatches) {
    out << "<rect x=\"" << Num(b.x) << "\" y=\"" << Num(b.y) << "\" width=\"" << Num(b.width)
        << "\" height=\"" << Num(b.height) << "\" fill=\"" << Paint(b.fill) << "\" stroke=\""
        << Paint(b.outline) << "\"/>\n";
    if (!b.hatched) return;
    // Each hatched box gets its own pattern so that its stripes take its outline colour.
    const std::string id = "h" + std::to_string(hatches++);
    out << "<pattern id=\"" << id
        << "\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
           "patternTransform=\"rotate(45)\"><line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"6\" stroke=\""
        << Paint(b.outline) << "\" stroke-width=\"1.5\"/></pattern>\n"
        << "<rect x=\"" << Num(b.x) << "\" y=\"" << Num(b.y) << "\" width=\"" << Num(b.width)
        << "\" height=\"" << Num(b.height) << "\" fill=\"url(#" << id << ")\"/>\n";
}

void Write(const LineShape& l, std::ostream& out, int&) {
    out << "<line x1=\"" << Num(l.x1) << "\" y1=\"" << Num(l.y1) << "\" x2=\"" << Num(l.x2)
        << "\" y2=\"" << Num(l.y2) << "\" stroke=\"" << Paint(l.colour) << "\" stroke-width=\""
        << Num(l.width) << '"';
    if (l.dashed) out << " stroke-dasharray=\"4 3\"";
    out << "/>\n";
    if (!l.arrowHead) return;
    const auto head = ArrowHeadOf(l);
    out << "<path d=\"M" << Num(head[0].x) << ',' << Num(head[0].y) << " L" << Num(head[1].x) << ','
        << Num(head[1].y) << " L" << Num(head[2].x) << ',' << Num(head[2].y) << " z\" fill=\""
        << Paint(l.colour) << "\"/>\n";
}

void Write(const TextShape& t, std::ostream& out, int&) {
    out << "<text x=\"" << Num(t.x) << "\" y=\"" << Num(t.y) << "\" fill=\"" << Paint(t.colour)
        << "\" font-size=\"" << t.pixelSize << "\" text-anchor=\"" << AnchorName(t.anchor) << '"';
    if (t.bold) out << " font-weight=\"bold\"";
    out << '>' << Escaped(t.text) << "</text>\n";
}

}  // namespace

void WriteSvg(const TimelinePicture& picture, std::ostream& out) {
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\""
        << Num(picture.width) << "\" height=\"" << Num(picture.height) << "\" viewBox=\"0 0 "
        << Num(picture.width) << ' ' << Num(picture.height)
        << "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"" << Paint(picture.background) << "\"/>\n";
    int hatches = 0;
    for (const Shape& shape : picture.shapes) {
        std::visit([&](const auto& s) { Write(s, out, hatches); }, shape);
    }
    out << "</svg>\n";
}

}  // namespace zynt
