#include "check_table.h"

#include "check_texts.h"

namespace zynt {
namespace {

std::string filled(std::string_view pattern, const std::string& first,
                   const std::string& second = {}) {
    std::string text(pattern);
    if (const auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, first);
    if (const auto at = text.find("%2"); at != std::string::npos) text.replace(at, 2, second);
    return text;
}

std::string ticksText(const CheckRow& row) {
    if (!row.ticks) return {};
    return std::to_string(*row.ticks) + (row.overTarget ? std::string(layout::kOverTarget) : "");
}

// One line of the reason in a cell; the whole of it goes under the table.
std::string oneLine(std::string text) {
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at))
        text.replace(at, 1, "; ");
    return text;
}

}  // namespace

std::vector<std::string> CheckHeads(const TaskCheck& check) {
    std::vector<std::string> heads(layout::kCheckColumns.begin(), layout::kCheckColumns.end());
    if (check.tickTarget)
        heads[5] = filled(layout::kTicksWithTarget, std::to_string(*check.tickTarget));
    return heads;
}

std::vector<std::string> CheckCells(const TaskCheck&, const CheckRow& row) {
    return {row.name,
            row.input,
            row.expected,
            row.got(),
            std::string(row.passed ? layout::kPassedMark : layout::kFailedMark),
            ticksText(row),
            oneLine(row.why)};
}

std::string RowDescription(const TaskCheck&, const CheckRow& row) {
    std::string text = row.name + ": " + (row.passed ? "пройден" : "не пройден");
    const auto add = [&text](std::string_view head, const std::string& value) {
        if (!value.empty()) text += "; " + std::string(head) + " " + value;
    };
    add("вход", row.input);
    add("ожидается", row.expected);
    add("получено", row.got());
    if (!row.gotWrong.empty())
        add("первое неверное число", "№" + std::to_string(*row.wrongPosition + 1) + ", " + row.gotWrong);
    add("тактов", ticksText(row));
    add("причина", oneLine(row.why));
    return text;
}

std::string CheckSummary(const TaskCheck& check) {
    if (!check.error.empty()) return filled(layout::kCheckFailed, check.error);
    return filled(layout::kCheckSummary, std::to_string(check.passed),
                  std::to_string(check.rows.size()));
}

std::string ReplayText(ReplayAnswer answer, const CheckRow& row, Word tick) {
    switch (answer) {
        case ReplayAnswer::Started:
            return filled(layout::kReplayDone, row.name, std::to_string(tick));
        case ReplayAnswer::Passed:
            return {};
        case ReplayAnswer::Stale:
            return std::string(layout::kReplayStale);
        case ReplayAnswer::Busy:
            return std::string(layout::kReplayBusy);
    }
    return {};
}

}  // namespace zynt
