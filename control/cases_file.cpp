#include "cases_file.h"

#include <algorithm>

#include "cp1251.h"
#include "number_syntax.h"
#include "utf8_text.h"

namespace zynt {
namespace {

constexpr std::string_view kArrow = "->";
constexpr std::string_view kTickTarget = "такты:";
constexpr std::string_view kErrorWord = "ошибка";
constexpr std::string_view kWeightOpen = "(вес";
constexpr Word kMostWeight = 1000;
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    for (std::size_t pos = text.find_first_not_of(kBlanks); pos != std::string_view::npos;
         pos = text.find_first_not_of(kBlanks, pos)) {
        const std::size_t end = std::min(text.find_first_of(kBlanks, pos), text.size());
        result.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return result;
}

// The expected part after the arrow; an error text when it is not one.
std::string parseExpectation(std::string_view text, Expectation& expected) {
    const std::vector<std::string_view> tokens = words(text);
    if (tokens.size() == 1 && tokens.front() == kErrorWord) {
        expected.error = true;
        return {};
    }
    for (std::string_view token : tokens) {
        if (token == kErrorWord) return "«ошибка» пишется после «->» одна, без чисел";
        const auto value = ParseNumber(token);
        if (!value) return "не число: " + std::string(token);
        expected.screen.push_back(ToDecimal(*value));
    }
    return {};
}

// "пример (вес 2)": the name without its weight; an error text when the
// weight is not a whole number from 0 to kMostWeight.
std::string splitWeight(std::string_view& name, Word& weight) {
    const std::size_t open = name.rfind(kWeightOpen);
    if (open == std::string_view::npos || !name.ends_with(')')) return {};
    const std::string_view digits =
        trimmed(name.substr(open + kWeightOpen.size(),
                            name.size() - 1 - open - kWeightOpen.size()));
    const std::string error =
        "вес случая пишется «(вес N)», N — целое от 0 до " + std::to_string(kMostWeight);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos ||
        digits.size() > 4) {
        return error;
    }
    weight = std::stoi(std::string(digits));
    if (weight > kMostWeight) return error;
    name = trimmed(name.substr(0, open));
    return {};
}

class CasesParser {
public:
    explicit CasesParser(bool withReference) : m_withReference(withReference) {}

    // False, with the error recorded, when the line is not a case.
    bool addLine(std::string_view line, int number);
    CasesFile take() { return std::move(m_file); }

private:
    bool fail(int number, std::string error) {
        m_file.errorLine = number;
        m_file.error = std::move(error);
        return false;
    }

    void addStatementLine(std::string_view line);
    bool setTickTarget(std::string_view text, int number);

    bool m_withReference;
    CasesFile m_file;
    int m_tickTargetLine = 0;
    std::size_t m_blankLinesInStatement = 0;  // kept only when more statement follows
};

void CasesParser::addStatementLine(std::string_view line) {
    if (!m_file.cases.empty()) return;
    if (line.empty()) {
        if (!m_file.statement.empty()) ++m_blankLinesInStatement;
        return;
    }
    m_file.statement.insert(m_file.statement.end(), m_blankLinesInStatement, std::string());
    m_blankLinesInStatement = 0;
    line.remove_prefix(1);
    if (line.starts_with(' ')) line.remove_prefix(1);
    m_file.statement.emplace_back(line);
}

bool CasesParser::setTickTarget(std::string_view text, int number) {
    if (m_tickTargetLine > 0) {
        return fail(number,
                    "цель по тактам уже задана в строке " + std::to_string(m_tickTargetLine));
    }
    const auto value = ParseNumber(trimmed(text));
    if (!value || *value <= 0) return fail(number, "после «такты:» нужно число тактов больше нуля");
    m_file.tickTarget = *value;
    m_tickTargetLine = number;
    return true;
}

bool CasesParser::addLine(std::string_view line, int number) {
    line = trimmed(line);
    if (line.empty() || line.front() == '#') {
        addStatementLine(line);
        return true;
    }
    const std::size_t arrow = line.find(kArrow);
    if (arrow == std::string_view::npos && line.starts_with(kTickTarget)) {
        return setTickTarget(line.substr(kTickTarget.size()), number);
    }
    if (arrow == std::string_view::npos) {
        return fail(number, "нет «->» между входом и ожидаемым выводом");
    }
    Case c;
    c.line = number;
    std::string_view input = line.substr(0, arrow);
    // Numbers never hold a colon, so one before the arrow ends a name.
    if (const std::size_t colon = input.find(':'); colon != std::string_view::npos) {
        std::string_view name = trimmed(input.substr(0, colon));
        if (std::string error = splitWeight(name, c.weight); !error.empty()) {
            return fail(number, std::move(error));
        }
        c.name = name;
        input.remove_prefix(colon + 1);
    }
    if (c.name.empty()) c.name = std::to_string(m_file.cases.size() + 1);
    c.input = trimmed(input);
    const std::string_view expected = trimmed(line.substr(arrow + kArrow.size()));
    if (!expected.empty()) {
        c.expected.emplace();
        if (std::string error = parseExpectation(expected, *c.expected); !error.empty()) {
            return fail(number, std::move(error));
        }
    } else if (!m_withReference) {
        return fail(number, "после «->» нет ожидаемого вывода, а эталон (--reference) не указан");
    }
    m_file.cases.push_back(std::move(c));
    return true;
}

}  // namespace

bool HasWeights(const std::vector<Case>& cases) {
    return std::any_of(cases.begin(), cases.end(), [](const Case& c) { return c.weight != 1; });
}

std::string ExpectationText(const Expectation& expected) {
    if (expected.error) return std::string(kErrorWord);
    std::string text;
    for (const std::string& line : expected.screen) {
        if (!text.empty()) text += ' ';
        text += line;
    }
    return text;
}

CasesFile ParseCases(std::string_view text, bool withReference) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    // A teacher may save the cases from the same editor as the programs.
    std::string decoded;
    if (!IsValidUtf8(text)) {
        AppendCp1251AsUtf8(decoded, text);
        text = decoded;
    }
    CasesParser parser(withReference);
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!parser.addLine(line, ++number)) return parser.take();
    }
    CasesFile file = parser.take();
    if (file.cases.empty()) {
        file.error = "в файле нет ни одного случая";
    } else if (std::all_of(file.cases.begin(), file.cases.end(),
                           [](const Case& c) { return c.weight == 0; })) {
        file.error = "у всех случаев вес 0: оценке не из чего складываться";
    }
    return file;
}

}  // namespace zynt
