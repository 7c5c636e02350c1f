#include "command_line.h"

#include <cstdio>
#include <utility>

#include "run_keys.h"

namespace zynt {
namespace {

// The BSD sysexits number for bad usage, as zynt-run has it.
constexpr int kBadUsage = 64;

CommandLine BadUsage(const QString& error) {
    return {CommandLine::Request::BadUsage, {}, error};
}

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// The run buttons' keys as the control panel takes them.
QString RunKeyLines() {
    QString lines;
    for (const auto& [button, caption] : {std::pair{Button::Load, "Загрузить"},
                                          {Button::Start, "Пуск"},
                                          {Button::Stop, "Стоп"},
                                          {Button::Next, "Дальше"}}) {
        const QString key = QString::fromUtf8(layout::RunKey(button));
        lines += QStringLiteral("  %1\"%2\"\n").arg(key.leftJustified(11), QString::fromUtf8(caption));
    }
    return lines;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& args) {
    QStringList files;
    bool optionsEnded = false;
    for (const QString& arg : args) {
        // A lone "-" is a file name, as in other GNU tools.
        if (optionsEnded || arg.size() < 2 || !arg.startsWith(QLatin1Char('-'))) {
            files << arg;
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("--help")) {
            return {CommandLine::Request::Help, {}, {}};
        } else if (arg == QLatin1String("--version")) {
            return {CommandLine::Request::Version, {}, {}};
        } else {
            return BadUsage(QStringLiteral("неизвестный ключ %1").arg(arg));
        }
    }
    if (files.size() > 1) return BadUsage(QStringLiteral("лишний аргумент %1").arg(files[1]));
    return {CommandLine::Request::Open, files.value(0), {}};
}

int Answer(const CommandLine& line) {
    switch (line.request) {
        case CommandLine::Request::Open:
            return 0;
        case CommandLine::Request::Help:
            Print(stdout, HelpText());
            return 0;
        case CommandLine::Request::Version:
            Print(stdout, QStringLiteral("zynt (ZYNT) " ZYNT_VERSION "\n"));
            return 0;
        case CommandLine::Request::BadUsage:
            Print(stderr, QStringLiteral("zynt: %1\nИспользование: zynt [ФАЙЛ]\n"
                                         "Подробнее: zynt --help\n")
                              .arg(line.error));
            return kBadUsage;
    }
    return kBadUsage;
}

QString HelpText() {
    return QStringLiteral(
        "Использование: zynt [ФАЙЛ]\n"
        "Учебный симулятор многопроцессорной машины: десять ПУ выполняют свои\n"
        "программы такт за тактом. С ФАЙЛОМ программа сразу загружает его, как\n"
        "кнопка \"Загрузить\". Вместо файла можно дать ссылку на программу,\n"
        "полученную кнопкой \"Поделиться\" на странице ZYNT (весь адрес или его\n"
        "часть после #): программа из неё загружается без файла, F5 загружает её\n"
        "заново, а \"Сохранить\" в редакторе спрашивает, куда её записать.\n"
        "\n"
        "  --help     показать эту справку и выйти\n"
        "  --version  показать версию и выйти\n"
        "\n"
        "Клавиши пульта:\n"
        "%1"
        "В любом окне:\n"
        "  F5, Ctrl+R загрузить файл заново с диска\n"
        "  Ctrl+1     показать окно \"Состояние ПУ0-ПУ9\"\n"
        "  Ctrl+2     показать окно \"Программы для ПУ0-ПУ9\"\n"
        "  Ctrl+3     показать окно \"Диаграмма работы ПУ0-ПУ9\"\n"
        "  Ctrl+4     показать окно \"Статистика работы ПУ0-ПУ9\"\n"
        "  Ctrl+E     показать \"Редактор программы\"\n"
        "  F7         окно \"Проверка по заданию\" и \"Проверить\"\n"
        "  Ctrl+плюс, Ctrl+минус, Ctrl+0\n"
        "             крупнее, мельче, обычный размер всех окон (72 % … 200 %)\n"
        "\n"
        "Файл программы можно перетащить мышью на любое окно. Файл, изменённый\n"
        "на диске, загружается заново сам, если программа не выполняется; во\n"
        "время выполнения к имени файла добавляется \"(изменён)\", и заново его\n"
        "загружает F5.\n"
        "\n"
        "Код возврата: 0, или 64 при неверном вызове.\n")
        .arg(RunKeyLines());
}

}  // namespace zynt
