#include "timeline_description.h"

namespace zynt {
namespace {

// Whom an exchange command waits for: ПУ0 names its partner, ПУk has only ПУ0.
std::string PartnerIn(int u, std::string_view command) {
    if (u != 0) return UnitName(0);
    if (command.empty() || command.back() < '1' || command.back() > '9') return "партнёра";
    return UnitName(command.back() - '0');
}

std::string Doing(int u, const UnitRun& run, std::string_view command) {
    switch (run.what) {
        case Activity::Idle:
            return "закончил программу";
        case Activity::Ordinary:
            return "выполняет команду";
        case Activity::Console:
            return "работает с пультом";
        case Activity::Waiting:
            return "ждёт " + PartnerIn(u, command);
        case Activity::ExchangeDone:
            return "завершает обмен с " + PartnerIn(u, command);
    }
    return {};
}

std::string UnitLine(const RunRecord& record, int u, Tick t) {
    const UnitRun* run = record.at(u, t);
    if (!run) return {};
    std::string line = UnitName(u) + ": ";
    const std::string_view command = record.text(*run);
    if (run->what != Activity::Idle) {
        line += "адрес " + std::to_string(run->address);
        if (!command.empty()) line += ", команда " + std::string(command);
        line += ", ";
    }
    return line + Doing(u, *run, command) + ".";
}

}  // namespace

std::string TickDescription(const TimelineInput& input) {
    if (!input.record || input.cursor < 0) return "Записи выполнения нет.";
    const RunRecord& record = *input.record;
    const Tick t = input.cursor;
    std::string text = "Такт " + std::to_string(t) + " из " + std::to_string(record.lastTick());
    text += t == 0 ? ": перед первым тактом." : ".";
    for (int u = 0; u < kUnits && t > 0; ++u) {
        if (input.rows[u] || u == 0) text += "\n" + UnitLine(record, u, t);
    }
    for (const Transfer& x : record.transfersBetween(t, t + 1)) {
        text += "\nПередача: " + UnitName(x.sender) + " → " + UnitName(x.receiver) + ", значение " +
                std::to_string(x.value) + ".";
    }
    if (input.deadlock) {
        for (const std::string& line : DeadlockLines(*input.deadlock)) text += "\n" + line;
    }
    return text;
}

}  // namespace zynt
