#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "word.h"

namespace zynt {

// What the screen must show at the end of a case, or a run-time error.
struct Expectation {
    bool error = false;
    std::vector<std::string> screen;  // lines in decimal, as "W" writes them
    bool operator==(const Expectation&) const = default;
};

// "9 10", or "ошибка" when an error is expected.
std::string ExpectationText(const Expectation& expected);

struct Case {
    int line = 0;  // in the cases file, from 1
    std::string name;
    std::string input;
    std::optional<Expectation> expected;  // none: the reference decides
    Word weight = 1;  // "имя (вес 2):": its share of the marks
};

// True when some case weighs other than 1: only then do reports show weights.
bool HasWeights(const std::vector<Case>& cases);

// A task as a cases file gives it: what to do, how it is checked, and how
// fast a good solution is.
struct CasesFile {
    std::vector<std::string> statement;  // the "#" lines before the first case, without the "#"
    std::optional<Word> tickTarget;      // "такты: 40": every case within 40 ticks
    std::vector<Case> cases;
    int errorLine = 0;  // 0 with an error: the file as a whole
    std::string error;  // empty when every line was understood
};

// Reads a UTF-8 cases file (one that is not valid UTF-8 as Windows-1251), one
// case a line: "[name [(вес N)]:] input -> expected". Blank lines and lines starting
// with "#" are skipped, but those before the first case are kept as the
// task's statement. One line "такты: N" sets the tick target. The expected
// part may be empty only when a reference will supply it.
CasesFile ParseCases(std::string_view text, bool withReference);

}  // namespace zynt
