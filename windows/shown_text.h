#pragma once

#include <QString>
#include <cstddef>
#include <string_view>

namespace zynt {

// UTF-8 text for a label or a box: at most maxBytes of it (never cutting a
// character in two), followed by "…" when something was left off. A
// multi-megabyte input line or message then costs nothing to show.
QString ShownText(std::string_view utf8, std::size_t maxBytes);

// The machine's UTF-8 text as a QString, without a copy into std::string first.
QString FromUtf8(std::string_view utf8);

}  // namespace zynt
