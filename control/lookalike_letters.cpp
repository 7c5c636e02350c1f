#include "lookalike_letters.h"

#include <algorithm>

#include "cp1251.h"

namespace zynt {
namespace {

// Only the letters and digits that commands and headers use.
struct Lookalike {
    char32_t cyrillic;
    char letter;
    char digit;  // or 0
};
constexpr Lookalike kLookalikes[] = {
    {U'А', 'A', 0},   {U'а', 'a', 0},   {U'І', 'I', 0}, {U'і', 'i', 0}, {U'М', 'M', 0},
    {U'О', 'O', '0'}, {U'о', 'o', '0'}, {U'Р', 'P', 0}, {U'р', 'p', 0},
};

// No command or header is longer: ">P09".
constexpr std::size_t kLongestLine = 4;

const Lookalike* lookalikeOf(char32_t c) {
    for (const Lookalike& l : kLookalikes) {
        if (l.cyrillic == c) return &l;
    }
    return nullptr;
}

struct Piece {
    std::string_view written;
    const Lookalike* lookalike;
};

// The line as characters, or nothing when it is too long or holds no look-alike.
std::optional<std::vector<Piece>> piecesOf(std::string_view text) {
    std::vector<Piece> pieces;
    bool any = false;
    for (std::size_t i = 0; i < text.size();) {
        if (pieces.size() == kLongestLine) return std::nullopt;
        const Utf8Char c = ReadUtf8(text, i);
        pieces.push_back({text.substr(i, c.length), lookalikeOf(c.character)});
        any = any || pieces.back().lookalike;
        i += c.length;
    }
    if (!any) return std::nullopt;
    return pieces;
}

// One reading: bit k of digits set takes the k-th letter that has a digit as that digit.
LatinReading reading(const std::vector<Piece>& pieces, unsigned digits) {
    LatinReading r;
    unsigned bit = 1;
    for (const Piece& p : pieces) {
        if (!p.lookalike) {
            r.text += p.written;
            continue;
        }
        char latin = p.lookalike->letter;
        if (p.lookalike->digit) {
            if (digits & bit) latin = p.lookalike->digit;
            bit <<= 1;
        }
        r.text += latin;
        const LatinReading::Swap swap{std::string(p.written), latin};
        bool seen = false;
        for (const auto& s : r.swaps)
            seen = seen || (s.cyrillic == swap.cyrillic && s.latin == latin);
        if (!seen) r.swaps.push_back(swap);
    }
    return r;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<LatinReading> ReadInLatin(std::string_view text, bool (*accepts)(std::string_view)) {
    // Cheap for the lines an editor holds most: plain ASCII.
    if (text.size() > kLongestLine * 4 ||
        std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; }))
        return std::nullopt;
    const auto pieces = piecesOf(text);
    if (!pieces) return std::nullopt;
    unsigned choices = 0;
    for (const Piece& p : *pieces) choices += p.lookalike && p.lookalike->digit ? 1 : 0;
    for (unsigned digits = 0; digits < (1u << choices); ++digits) {
        LatinReading r = reading(*pieces, digits);
        if (accepts(r.text)) return r;
    }
    return std::nullopt;
}

std::string SwapAdvice(const LatinReading& reading) {
    const auto& swaps = reading.swaps;
    if (swaps.size() == 1) {
        const auto& s = swaps.front();
        return "«" + s.cyrillic + "» — русская буква: напишите " +
               (isDigit(s.latin) ? "цифру " : "латинскую ") + s.latin;
    }
    std::string letters, latin;
    for (std::size_t i = 0; i < swaps.size(); ++i) {
        letters += (i ? ", «" : "«") + swaps[i].cyrillic + "»";
        latin += (i == 0                  ? ""
                  : i + 1 == swaps.size() ? " и "
                                          : ", ") +
                 std::string(1, swaps[i].latin);
    }
    return letters + " — русские буквы: напишите вместо них " + latin;
}

}  // namespace zynt
