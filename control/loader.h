#pragma once

#include <string>
#include <string_view>

#include "machine.h"
#include "run_control.h"

namespace zynt {

inline constexpr std::string_view kProgramFileFilter =
    "программы для ZYNT|*.zy|текстовые файлы|*.txt|все файлы|*.*";

enum class LoadResult { Cancelled, Unreadable, Loaded };

// "Загрузить": asks for a file, loads it and translates it at once. A
// cancelled dialog or an unreadable file changes nothing.
LoadResult LoadProgram(Machine& m, RunControl& control);

// "Загрузить" without the dialog, for a file already chosen: the same boxes,
// translation, focus and buttons as after choosing path in the dialog.
LoadResult LoadProgramPath(Machine& m, RunControl& control, const std::string& path);

// Reads the whole file first; when it cannot be read, shows the error box and
// returns false with nothing changed. Otherwise names the file, empties the
// program table and fills it from the file.
bool LoadProgramFile(Machine& m, const std::string& path);

// Empties the program table and fills it from a program file's content.
void LoadProgramBytes(Machine& m, std::string_view bytes);

}  // namespace zynt
