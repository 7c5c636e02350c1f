#pragma once

// Cyrillic letters typed where the program language has a Latin letter or a
// digit that looks the same: "О1" with a Cyrillic О, ">Р12" with a Cyrillic Р.
// Loading takes them as they are; the editor notes them, naming each letter.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zynt {

struct LatinReading {
    struct Swap {
        std::string cyrillic;  // the letter, UTF-8
        char latin = 0;        // the Latin letter or digit that it stands for
    };
    std::string text;         // the line with Latin letters and digits in their place
    std::vector<Swap> swaps;  // each distinct swap, in the line's order
};

// The line read with Latin letters and digits in place of their Cyrillic
// look-alikes, if it holds any and one such reading is accepted; a Cyrillic О
// is tried as the letter first, then as the digit 0.
std::optional<LatinReading> ReadInLatin(std::string_view text, bool (*accepts)(std::string_view));

// "«Р» — русская буква: напишите латинскую P"; for several letters
// "«М», «О» — русские буквы: напишите вместо них M и 0".
std::string SwapAdvice(const LatinReading& reading);

}  // namespace zynt
