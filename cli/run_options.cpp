#include "run_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace zynt {
namespace {

enum class Option {
    Input,
    MaxTicks,
    Json,
    Trace,
    Stats,
    Timeline,
    Cases,
    Reference,
    Jobs,
    Report,
    Points,
    Out,
    Help,
    Version
};

struct KnownOption {
    std::string_view name;
    Option option;
    bool takesValue;
};

constexpr std::array<KnownOption, 14> kOptions{{
    {"--input", Option::Input, true},
    {"--max-ticks", Option::MaxTicks, true},
    {"--json", Option::Json, false},
    {"--trace", Option::Trace, false},
    {"--stats", Option::Stats, false},
    {"--cases", Option::Cases, true},
    {"--reference", Option::Reference, true},
    {"--jobs", Option::Jobs, true},
    {"--report", Option::Report, true},
    {"--points", Option::Points, true},
    {"--out", Option::Out, true},
    {"--timeline", Option::Timeline, true},
    {"--help", Option::Help, false},
    {"--version", Option::Version, false},
}};

constexpr std::array<std::pair<std::string_view, ReportFormat>, 8> kReports{{
    {"text", ReportFormat::Text},
    {"csv", ReportFormat::Csv},
    {"json", ReportFormat::Json},
    {"junit", ReportFormat::Junit},
    {"gradescope", ReportFormat::Gradescope},
    {"vpl", ReportFormat::Vpl},
    {"coderunner", ReportFormat::CodeRunner},
    {"classroom", ReportFormat::Classroom},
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

std::string countError(std::string_view name, const std::string& value) {
    return std::string(name) + " ждёт целое число больше нуля, а не \"" + value + "\"";
}

// Options of one mode that the other cannot use.
bool singleFileOnly(Option option) {
    return option == Option::Input || option == Option::Json || option == Option::Trace ||
           option == Option::Timeline;
}
bool gradingOnly(Option option) {
    return option == Option::Reference || option == Option::Jobs || option == Option::Report ||
           option == Option::Points || option == Option::Out;
}

ParsedArguments request(Request what) {
    ParsedArguments parsed;
    parsed.request = what;
    return parsed;
}

class Parser {
public:
    explicit Parser(const std::vector<std::string>& args) : m_args(args) {
        m_grading = std::any_of(
            args.begin(), std::find(args.begin(), args.end(), "--"),
            [](const std::string& a) { return a == "--cases" || a.starts_with("--cases="); });
    }

    ParsedArguments parse();

private:
    ParsedArguments badUsage(std::string error) const;
    // Applies one option; returns an error text when its value is unusable.
    std::string apply(Option option, const std::string& value);
    ParsedArguments finish(std::vector<std::string> files);

    const std::vector<std::string>& m_args;
    bool m_grading = false;
    RunOptions m_run;
    GradeOptions m_grade;
    std::string_view m_misplaced;  // the first option the chosen mode cannot use
};

ParsedArguments Parser::badUsage(std::string error) const {
    ParsedArguments parsed = request(Request::BadUsage);
    parsed.error = std::move(error);
    parsed.grading = m_grading;
    return parsed;
}

std::string Parser::apply(Option option, const std::string& value) {
    switch (option) {
        case Option::Input:
            m_run.input = value;
            return {};
        case Option::MaxTicks:
            if (const auto count = parseCount(value)) {
                m_run.maxTicks = m_grade.maxTicks = *count;
                return {};
            }
            return countError("--max-ticks", value);
        case Option::Json:
            m_run.json = true;
            return {};
        case Option::Trace:
            m_run.trace = true;
            return {};
        case Option::Stats:
            m_run.stats = m_grade.stats = true;
            return {};
        case Option::Cases:
            m_grade.cases = value;
            return {};
        case Option::Reference:
            m_grade.reference = value;
            return {};
        case Option::Jobs:
            if (const auto count = parseCount(value); count && *count <= 1024) {
                m_grade.jobs = static_cast<unsigned>(*count);
                return {};
            }
            return "--jobs ждёт число потоков от 1 до 1024, а не \"" + value + "\"";
        case Option::Report:
            for (const auto& [name, format] : kReports) {
                if (name != value) continue;
                m_grade.report = format;
                return {};
            }
            return "--report ждёт text, csv, json, junit, gradescope, vpl, coderunner или "
                   "classroom, а не \"" +
                   value + "\"";
        case Option::Points:
            if (const auto count = parseCount(value); count && *count <= 1'000'000) {
                m_grade.points = *count;
                return {};
            }
            return "--points ждёт число баллов от 1 до 1000000, а не \"" + value + "\"";
        case Option::Out:
            m_grade.out = value;
            return {};
        case Option::Timeline:
            if (value.empty()) return "--timeline ждёт имя файла";
            m_run.timeline = value;
            return {};
        case Option::Help:
        case Option::Version:
            return {};
    }
    return {};
}

ParsedArguments Parser::parse() {
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < m_args.size(); ++i) {
        const std::string& arg = m_args[i];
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
        if (known->option == Option::Help) return request(Request::Help);
        if (known->option == Option::Version) return request(Request::Version);
        std::string value;
        if (known->takesValue) {
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < m_args.size()) {
                value = m_args[++i];
            } else {
                return badUsage("ключу " + name + " нужно значение");
            }
        } else if (equals != std::string::npos) {
            return badUsage("ключ " + name + " не принимает значения");
        }
        if (std::string error = apply(known->option, value); !error.empty()) {
            return badUsage(std::move(error));
        }
        const bool misplaced =
            m_grading ? singleFileOnly(known->option) : gradingOnly(known->option);
        if (misplaced && m_misplaced.empty()) m_misplaced = known->name;
    }
    return finish(std::move(files));
}

ParsedArguments Parser::finish(std::vector<std::string> files) {
    if (!m_misplaced.empty()) {
        return badUsage(m_grading ? "ключ " + std::string(m_misplaced) + " не сочетается с --cases"
                                  : "ключ " + std::string(m_misplaced) +
                                        " действует только вместе с --cases");
    }
    if (files.empty()) return badUsage("не указан файл программы");
    ParsedArguments parsed;
    if (m_grading) {
        if (m_grade.cases.empty()) return badUsage("--cases ждёт имя файла случаев");
        parsed.request = Request::Grade;
        m_grade.files = std::move(files);
        parsed.grade = std::move(m_grade);
        parsed.grading = true;
        return parsed;
    }
    if (files.size() > 1) return badUsage("лишний аргумент " + files[1]);
    m_run.file = files.front();
    parsed.options = std::move(m_run);
    return parsed;
}

}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& args) {
    return Parser(args).parse();
}

std::string UsageLine(bool grading) {
    if (grading) {
        return "Использование: zynt-run --cases СЛУЧАИ [КЛЮЧ]... ФАЙЛ...\n"
               "Подробнее: zynt-run --help";
    }
    return "Использование: zynt-run [КЛЮЧ]... ФАЙЛ\nПодробнее: zynt-run --help";
}

std::string HelpText() {
    return "Использование: zynt-run [КЛЮЧ]... ФАЙЛ\n"
           "  или:         zynt-run --cases СЛУЧАИ [КЛЮЧ]... ФАЙЛ...\n"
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
           "  --stats          статистика работы: такты каждого ПУ (команды, пульт, обмен,\n"
           "                   ожидание и кого ждал, после конца программы), числа по\n"
           "                   линиям, ускорение и критический путь; таблицей после\n"
           "                   строк вывода, а с --json или --trace полем \"stats\"\n"
           "  --timeline ФАЙЛ  записать диаграмму работы ПУ0-ПУ9 за весь прогон в ФАЙЛ (SVG)\n"
           "  --help           показать эту справку и выйти\n"
           "  --version        показать версию и выйти\n"
           "\n"
           "Код возврата: 0 выполнение завершено, 1 ошибка в программе,\n"
           "2 ошибка при выполнении, 3 достигнут предел тактов, 4 взаимная блокировка,\n"
           "64 неверный вызов, 66 файл не удаётся прочитать,\n"
           "73 диаграмму не удаётся записать.\n"
           "\n"
           "Проверка работ: с ключом --cases каждый ФАЙЛ выполняется на каждом случае\n"
           "из файла СЛУЧАИ, и печатается отчёт: прошёл ли файл каждый случай и за\n"
           "сколько тактов. Каждый случай начинается на свежей машине, как после \"Пуск\":\n"
           "аккумуляторы, ячейки памяти и регистры равны нулю, поэтому порядок случаев\n"
           "не влияет на результат. Строка данных из файла заменяется входом случая.\n"
           "Взаимная блокировка или предел тактов тоже проваливают случай; отчёт\n"
           "объясняет, кто кого ждёт.\n"
           "\n"
           "Файл СЛУЧАИ в UTF-8, по случаю в строке: вход, затем -> и числа, которые\n"
           "должны появиться на экране (через пробел, в порядке вывода), или -> ошибка,\n"
           "если ожидается ошибка при выполнении. Перед входом можно дать имя случаю:\n"
           "\"имя: 3 4 -> 9\". Пустые строки и строки, начинающиеся с #, пропускаются;\n"
           "строки с # до первого случая — условие задачи. Строка \"такты: 40\" задаёт\n"
           "цель: решение укладывается в 40 тактов на каждом случае. Вес случая\n"
           "пишется после имени: \"край (вес 3): 1 2 -> ошибка\" (от 0 до 1000, без\n"
           "него 1); оценка — доля веса пройденных случаев.\n"
           "\n"
           "  --cases СЛУЧАИ    файл случаев\n"
           "  --reference ФАЙЛ  эталонное решение: ожидаемый вывод — то, что выводит\n"
           "                    эталон (часть после -> тогда можно не писать), а такты\n"
           "                    каждой работы сравниваются с тактами эталона\n"
           "  --jobs N          проверять N файлов одновременно (по умолчанию по числу ядер)\n"
           "  --report ВИД      вид отчёта: text (таблица, по умолчанию), csv, json, junit;\n"
           "                    для систем курсов: gradescope, vpl, coderunner, classroom\n"
           "  --points N        баллы за все случаи в отчётах для систем курсов\n"
           "                    (по умолчанию 100), по весу каждого случая\n"
           "  --out ФАЙЛ        записать отчёт в ФАЙЛ, а не в стандартный вывод\n"
           "  --max-ticks N     предел тактов для каждого случая\n"
           "  --stats           рядом с тактами каждого случая: ускорение (сколько ПУ\n"
           "                    в среднем были заняты), самый занятый и самый свободный ПУ\n"
           "\n"
           "Код возврата при проверке: 0 все файлы прошли все случаи, 5 какой-то случай\n"
           "не пройден, 64 неверный вызов, ошибка в файле случаев или в эталоне,\n"
           "66 какой-то ФАЙЛ не удаётся прочитать (остальные всё равно проверяются),\n"
           "73 не удаётся записать отчёт.\n";
}

}  // namespace zynt
