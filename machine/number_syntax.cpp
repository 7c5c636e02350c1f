#include "number_syntax.h"

#include <cstdint>

namespace zynt {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::uint32_t> parseHex(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    int significant = 0;
    for (char c : digits) {
        const int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        if (significant > 0 || d != 0) ++significant;
        if (significant > 8) return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    return value;
}

// The magnitude, up to 2^31, or nothing when it is larger or not all digits.
std::optional<std::uint32_t> parseDecimal(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    // Wide enough that one more digit cannot wrap before the bound is checked.
    std::uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > 0x80000000u) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::optional<std::string_view> hexDigits(std::string_view body) {
    if (body.starts_with('$') || body.starts_with('x') || body.starts_with('X'))
        return body.substr(1);
    if (body.starts_with("0x") || body.starts_with("0X")) return body.substr(2);
    return std::nullopt;
}

}  // namespace

std::optional<Word> ParseNumber(std::string_view token) {
    const bool negative = token.starts_with('-');
    const std::string_view body = (negative || token.starts_with('+')) ? token.substr(1) : token;

    if (const auto digits = hexDigits(body)) {
        const auto bits = parseHex(*digits);
        if (!bits) return std::nullopt;
        const auto value = static_cast<Word>(*bits);
        return negative ? WrapNeg(value) : value;
    }
    const auto magnitude = parseDecimal(body);
    if (!magnitude || (!negative && *magnitude > 0x7FFFFFFFu)) return std::nullopt;
    const auto value = static_cast<Word>(*magnitude);  // 2^31 becomes INT32_MIN
    return negative ? WrapNeg(value) : value;
}

}  // namespace zynt
