#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
};

struct CasesFile {
    std::vector<Case> cases;
    int errorLine = 0;  // 0 with an error: the file as a whole
    std::string error;  // empty when every line was understood
};

// Reads a UTF-8 cases file (one that is not valid UTF-8 as Windows-1251), one case a line: "[name:] input -> expected".
// Blank lines and lines starting with "#" are skipped. The expected part may
// be empty only when a reference will supply it.
CasesFile ParseCases(std::string_view text, bool withReference);

}  // namespace zynt
