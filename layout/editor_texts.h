#pragma once

#include <string_view>

namespace zynt::layout {

// The program editor's texts, the same on the desktop and on the page.
inline constexpr std::string_view kEditorCaption = "Редактор программы";
inline constexpr std::string_view kEditorUnnamed = "новая программа.zy";
inline constexpr std::string_view kEditorNewFile = "Новый файл";
inline constexpr std::string_view kEditorSave = "Сохранить";
inline constexpr std::string_view kEditorSaveAs = "Сохранить как…";
inline constexpr std::string_view kEditorLoad = "Загрузить в машину";
inline constexpr std::string_view kEditorFind = "Найти…";
inline constexpr std::string_view kEditorFindNext = "Найти далее";
inline constexpr std::string_view kEditorFindBack = "Найти назад";
inline constexpr std::string_view kEditorFindHide = "Скрыть";
inline constexpr std::string_view kEditorFindHideName = "Скрыть поиск";
inline constexpr std::string_view kEditorClose = "Закрыть";
inline constexpr std::string_view kEditorSaveAsTitle = "Сохранить как";
// The desktop's menus, its tool bar and the find bar's caption and buttons.
inline constexpr std::string_view kEditorFileMenu = "Файл";
inline constexpr std::string_view kEditorEditMenu = "Правка";
inline constexpr std::string_view kEditorUndo = "Отменить";
inline constexpr std::string_view kEditorRedo = "Повторить";
inline constexpr std::string_view kEditorToolsName = "Действия";
inline constexpr std::string_view kEditorMoreTools = "Ещё действия";
inline constexpr std::string_view kEditorFindCaption = "Найти:";
inline constexpr std::string_view kEditorFindNextButton = "Далее";
inline constexpr std::string_view kEditorFindBackButton = "Назад";
// Where the editor opens from the program table: the button and its tip.
inline constexpr std::string_view kEditorButton = "Редактор";
inline constexpr std::string_view kEditorOpen = "Показать в редакторе программы";

// Names for assistive technology.
inline constexpr std::string_view kEditorTextName = "Текст программы";
inline constexpr std::string_view kEditorMarginName = "Номера строк и место команд";
inline constexpr std::string_view kEditorProblemsName = "Ошибки и замечания";
inline constexpr std::string_view kEditorStatusName = "Состояние редактора";
inline constexpr std::string_view kEditorFindName = "Найти";

// Each entry of the problem list begins with its level.
inline constexpr std::string_view kEditorErrorLevel = "Ошибка. ";
inline constexpr std::string_view kEditorWarningLevel = "Предупреждение. ";
inline constexpr std::string_view kEditorNoteLevel = "Замечание. ";

inline constexpr std::string_view kEditorUnencodableTip =
    "Этот знак нельзя записать в кодировке Windows-1251.";
// %1 is the text looked for.
inline constexpr std::string_view kEditorNotFound = "Не найдено: «%1»";
// %1 is the line end, "CR LF" or "LF".
inline constexpr std::string_view kEditorEncoding = "Windows-1251, %1";
// A file that looks like UTF-8: the bar above the text, its button, and what is said after.
inline constexpr std::string_view kEditorUtf8Name = "Кодировка файла";
inline constexpr std::string_view kEditorUtf8Found =
    "Похоже, файл записан в кодировке UTF-8, а ZYNT читает файлы в Windows-1251: "
    "русские буквы видны искажёнными.";
inline constexpr std::string_view kEditorUtf8Convert = "Перекодировать из UTF-8";
inline constexpr std::string_view kEditorUtf8Converted =
    "Текст перекодирован из UTF-8; при сохранении файл будет записан в Windows-1251.";
// %1 is the file's name, %2 why it cannot be written.
inline constexpr std::string_view kEditorCannotWrite = "Не удаётся записать файл \"%1\".\n%2";
inline constexpr std::string_view kEditorRunning =
    "Идёт выполнение программы: загрузить можно после «Стоп».";

// Unsaved changes: %1 is the file's name.
inline constexpr std::string_view kEditorAskSave =
    "В файле «%1» есть несохранённые изменения. Сохранить их?";
inline constexpr std::string_view kEditorDiscard = "Не сохранять";
inline constexpr std::string_view kEditorCancel = "Отмена";
// The editor's own file changed on disk over unsaved changes: %1 is its name.
inline constexpr std::string_view kEditorDiskChanged =
    "Файл «%1» изменён на диске.\nЗаменить текст в редакторе файлом с диска? "
    "Несохранённые изменения пропадут.";
inline constexpr std::string_view kEditorDiskReplace = "Заменить";
inline constexpr std::string_view kEditorDiskKeep = "Оставить мой текст";

}  // namespace zynt::layout
