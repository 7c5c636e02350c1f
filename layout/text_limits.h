#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zynt::layout {

// A box shows at most this much of its text; the rest is cut off with "…".
inline constexpr std::size_t kBoxTextBytes = 4000;
// The unread input shown under the input line; the label is a few dozen
// characters wide, so more would only cost time.
inline constexpr std::size_t kRestShownBytes = 256;
// A cell of the program table shows a few characters of its command; a
// command as long as a file's whole line (200,000 characters) would have
// every face lay all of them out.
inline constexpr std::size_t kCellTextBytes = 256;

// How much of a UTF-8 text fits in maxBytes without cutting a character in two.
constexpr std::size_t ShownBytes(std::string_view utf8, std::size_t maxBytes) {
    if (utf8.size() <= maxBytes) return utf8.size();
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

// UTF-8 text for a label or a box: at most maxBytes of it, followed by "…"
// when something was left off. A multi-megabyte input line or message then
// costs nothing to show.
inline std::string ShownHead(std::string_view utf8, std::size_t maxBytes) {
    const std::size_t kept = ShownBytes(utf8, maxBytes);
    std::string shown(utf8.substr(0, kept));
    if (kept < utf8.size()) shown += "…";
    return shown;
}

}  // namespace zynt::layout
