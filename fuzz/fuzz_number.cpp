// ParseNumber against a slow reference that reads the number syntax its own
// way: strip the sign and leading zeros, then judge the remaining digits by
// their count and value in 64-bit arithmetic.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "number_syntax.h"

namespace {

using zynt::Word;

bool isDecimal(char c) {
    return c >= '0' && c <= '9';
}

bool isHex(char c) {
    return isDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string_view withoutLeadingZeros(std::string_view digits) {
    while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
    return digits;
}

template <typename Pred>
bool allOf(std::string_view digits, Pred pred) {
    for (char c : digits) {
        if (!pred(c)) return false;
    }
    return !digits.empty();
}

std::optional<Word> referenceValue(std::string_view token) {
    bool negative = false;
    if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
        negative = token[0] == '-';
        token.remove_prefix(1);
    }
    std::string_view hex;
    bool isHexNumber = true;
    if (token.size() >= 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
        hex = token.substr(2);
    } else if (!token.empty() && (token[0] == '$' || token[0] == 'x' || token[0] == 'X')) {
        hex = token.substr(1);
    } else {
        isHexNumber = false;
    }

    if (isHexNumber) {
        if (!allOf(hex, isHex)) return std::nullopt;
        const std::string_view significant = withoutLeadingZeros(hex);
        if (significant.size() > 8) return std::nullopt;
        const std::uint64_t bits =
            significant.empty() ? 0 : std::strtoull(std::string(significant).c_str(), nullptr, 16);
        const std::int64_t asSigned = bits >= 0x80000000ull
                                          ? static_cast<std::int64_t>(bits) - 0x100000000ll
                                          : static_cast<std::int64_t>(bits);
        std::int64_t value = negative ? -asSigned : asSigned;
        if (value == 0x80000000ll) value = -0x80000000ll;  // -(-2^31) wraps onto itself
        return static_cast<Word>(value);
    }

    if (!allOf(token, isDecimal)) return std::nullopt;
    const std::string_view significant = withoutLeadingZeros(token);
    if (significant.size() > 10) return std::nullopt;
    const std::int64_t magnitude =
        significant.empty() ? 0 : std::strtoll(std::string(significant).c_str(), nullptr, 10);
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < -2147483648ll || value > 2147483647ll) return std::nullopt;
    return static_cast<Word>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view token(reinterpret_cast<const char*>(data), size);
    const std::optional<Word> parsed = zynt::ParseNumber(token);
    const std::optional<Word> expected = referenceValue(token);
    zynt::fuzz::Require(parsed == expected, "ParseNumber agrees with the reference");
    // Every value the machine can write out reads back as itself.
    zynt::fuzz::Require(!parsed || zynt::ParseNumber(std::to_string(*parsed)) == parsed,
                        "a written number reads back");
    return 0;
}
