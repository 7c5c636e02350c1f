#include "shown_text.h"

#include "text_limits.h"

namespace zynt {

QString FromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QString ShownText(std::string_view utf8, std::size_t maxBytes) {
    const std::size_t kept = layout::ShownBytes(utf8, maxBytes);
    if (kept == utf8.size()) return FromUtf8(utf8);
    return FromUtf8(utf8.substr(0, kept)) + QStringLiteral("…");
}

}  // namespace zynt
