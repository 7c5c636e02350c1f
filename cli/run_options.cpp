#include "run_options.h"

#include <array>
#include <charconv>
#include <string_view>

namespace zynt {
namespace {

enum class Option { Input, MaxTicks, Json, Trace, Timeline, Help, Version };

struct KnownOption {
    std::string_view name;
    Option option;
    bool takesValue;
};

constexpr std::array<KnownOption, 7> kOptions{{
    {"--input", Option::Input, true},
    {"--max-ticks", Option::MaxTicks, true},
    {"--json", Option::Json, false},
    {"--trace", Option::Trace, false},
    {"--timeline", Option::Timeline, true},
    {"--help", Option::Help, false},
    {"--version", Option::Version, false},
}};

const KnownOption* findOption(std::string_view name) {
    for (const KnownOption& known : kOptions) {
        if (known.name == name) return &known;
    }
    return nullptr;
}

// A positive decimal count; no sign, no blanks, nothing after the digits.
std::optional<std::uint64_t> parseCount(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value == 0) return std::nullopt;
    return value;
}

ParsedArguments badUsage(std::string error) {
    ParsedArguments parsed;
    parsed.request = Request::BadUsage;
    parsed.error = std::move(error);
    return parsed;
}

// Applies one option; returns an error text when its value is unusable.
std::string apply(RunOptions& options, Option option, const std::string& value) {
    switch (option) {
        case Option::Input:
            options.input = value;
            return {};
        case Option::MaxTicks:
            if (const auto count = parseCount(value)) {
                options.maxTicks = *count;
                return {};
            }
            return "--max-ticks ждёт целое число больше нуля, а не \"" + value + "\"";
        case Option::Json:
            options.json = true;
            return {};
        case Option::Trace:
            options.trace = true;
            return {};
        case Option::Timeline:
            if (value.empty()) return "--timeline ждёт имя файла";
            options.timeline = value;
            return {};
        case Option::Help:
        case Option::Version:
            return {};
    }
    return {};
}

}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& args) {
    ParsedArguments parsed;
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is an operand, as in other GNU tools.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const KnownOption* known = name.starts_with("--") ? findOption(name) : nullptr;
        if (!known) return badUsage("неизвестный ключ " + name);
        if (known->option == Option::Help) return {Request::Help, {}, {}};
        if (known->option == Option::Version) return {Request::Version, {}, {}};
        std::string value;
        if (known->takesValue) {
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                return badUsage("ключу " + name + " нужно значение");
            }
        } else if (equals != std::string::npos) {
            return badUsage("ключ " + name + " не принимает значения");
        }
        if (std::string error = apply(parsed.options, known->option, value); !error.empty()) {
            return badUsage(std::move(error));
        }
    }
    if (files.empty()) return badUsage("не указан файл программы");
    if (files.size() > 1) return badUsage("лишний аргумент " + files[1]);
    parsed.options.file = files.front();
    return parsed;
}

std::string UsageLine() {
    return "Использование: zynt-run [КЛЮЧ]... ФАЙЛ\nПодробнее: zynt-run --help";
}

std::string HelpText() {
    return "Использование: zynt-run [КЛЮЧ]... ФАЙЛ\n"
           "Загружает программу ZYNT из ФАЙЛА, выполняет её в режиме \"авто\" без задержек\n"
           "и печатает каждое число, которое выводит команда W, отдельной строкой.\n"
           "Сообщения об ошибках и предупреждения идут в стандартный поток ошибок.\n"
           "Если машина встала навсегда (взаимная блокировка), выполнение останавливается\n"
           "на первом таком такте, и в поток ошибок идёт объяснение: кто кого ждёт и почему.\n"
           "\n"
           "  --input ТЕКСТ    строка ввода (вместо строки данных из файла)\n"
           "  --max-ticks N    остановиться не позже чем через N тактов (по умолчанию 1000000)\n"
           "  --json           вместо строк вывода напечатать итоговое состояние в JSON\n"
           "                   (с полем \"deadlock\": объяснение блокировки или null)\n"
           "  --trace          состояние в JSON после каждого такта, затем итоговое\n"
           "  --timeline ФАЙЛ  записать диаграмму работы ПУ0-ПУ9 за весь прогон в ФАЙЛ (SVG)\n"
           "  --help           показать эту справку и выйти\n"
           "  --version        показать версию и выйти\n"
           "\n"
           "Код возврата: 0 выполнение завершено, 1 ошибка в программе,\n"
           "2 ошибка при выполнении, 3 достигнут предел тактов, 4 взаимная блокировка,\n"
           "64 неверный вызов, 66 файл не удаётся прочитать,\n"
           "73 диаграмму не удаётся записать.\n";
}

}  // namespace zynt
