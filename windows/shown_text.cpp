#include "shown_text.h"

namespace zynt {
namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

QString FromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QString ShownText(std::string_view utf8, std::size_t maxBytes) {
    if (utf8.size() <= maxBytes) return FromUtf8(utf8);
    std::size_t cut = maxBytes;
    while (cut > 0 && isContinuationByte(utf8[cut])) --cut;
    return QString::fromUtf8(utf8.data(), qsizetype(cut)) + QStringLiteral("…");
}

}  // namespace zynt
