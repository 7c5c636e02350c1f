#pragma once

#include <array>
#include <string_view>

namespace zynt::layout {

// The check window: a program against a task's cases, in every face.
inline constexpr std::string_view kCheckCaption = " Проверка по заданию";
inline constexpr std::string_view kCheckButton = "Проверить";
// In any window: brings the check window up and checks; Qt reads it, and so does the page.
inline constexpr std::string_view kCheckKey = "F7";
inline constexpr std::string_view kCheckTip = "Проверить загруженную программу на всех случаях задания";
inline constexpr std::string_view kTaskLabel = "Задание:";
inline constexpr std::string_view kTaskListName = "Задание для проверки";
inline constexpr std::string_view kNoTask = "(выберите задание)";
inline constexpr std::string_view kChooseTask = "Выберите задание из списка или файл случаев.";
inline constexpr std::string_view kTaskFileButton = "Файл случаев…";
inline constexpr std::string_view kTaskFileTip = "Взять задание из файла случаев, как у zynt-run --cases";
// The open dialog of a cases file: its title and its types, as kProgramFileFilter is written.
inline constexpr std::string_view kTaskFileTitle = "Файл случаев проверки";
inline constexpr std::string_view kTaskFileTypes = "случаи проверки|*.txt|все файлы|*.*";
// %1: the file's name.
inline constexpr std::string_view kTaskFromFile = "файл %1";
inline constexpr std::string_view kStatementName = "Условие задания";
inline constexpr std::string_view kCasesName = "Случаи проверки";
inline constexpr std::string_view kWhyName = "Почему случай не пройден";

inline constexpr std::array<std::string_view, 7> kCheckColumns{
    "Случай", "Вход", "Ожидается", "Получено", "Итог", "Тактов", "Почему не пройден"};
// The ticks column's head with the task's tick target: %1 ticks.
inline constexpr std::string_view kTicksWithTarget = "Тактов (цель %1)";
inline constexpr std::string_view kPassedMark = "✓";
inline constexpr std::string_view kFailedMark = "✗";
// After a number of ticks beyond the task's target.
inline constexpr std::string_view kOverTarget = " > цели";

// %1 passed of %2 cases.
inline constexpr std::string_view kCheckSummary = "Пройдено случаев: %1 из %2.";
inline constexpr std::string_view kReplayHint =
    "Enter или двойной щелчок на непройденном случае запускает его в окнах "
    "и останавливает на такте, где выведено первое неверное число.";
inline constexpr std::string_view kNotChecked = "Нажмите «Проверить» (F7).";
inline constexpr std::string_view kCheckFailed = "Проверка невозможна: %1";
inline constexpr std::string_view kReplayStale =
    "Программа загружена заново после проверки: нажмите «Проверить» ещё раз.";
inline constexpr std::string_view kReplayBusy =
    "Идёт выполнение программы: случай можно запустить после «Стоп».";
// %1: the case's name; %2 the tick it stands at.
inline constexpr std::string_view kReplayDone = "Случай «%1» запущен и остановлен на такте %2.";

}  // namespace zynt::layout
