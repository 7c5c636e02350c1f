#pragma once

#include <optional>
#include <string_view>

#include "word.h"

namespace zynt {

// The value of one input-line token: an optional sign, then decimal digits in
// -2147483648..2147483647 or a hexadecimal prefix ($, x, X, 0x, 0X) with at
// most eight significant digits read as two's complement. Nothing else.
std::optional<Word> ParseNumber(std::string_view token);

}  // namespace zynt
