#pragma once

#include <string>
#include <string_view>

#include "machine.h"
#include "run_control.h"

namespace zynt {

inline constexpr std::string_view kProgramFileFilter =
    "программы для ZYNT|*.zy|текстовые файлы|*.txt|все файлы|*.*";

enum class LoadResult { Unreadable, Loaded };

// "Загрузить" for the file chosen in the open dialog (whose filter is
// kProgramFileFilter): loads it and translates it at once. An unreadable file
// changes nothing; a cancelled dialog is the caller's, and changes nothing too.
LoadResult LoadProgramPath(Machine& m, RunControl& control, const std::string& path);

// "Загрузить" for bytes that are no file yet, such as an editor's text: loads
// them as a file of that name with those bytes would load, and translates.
void LoadProgramText(Machine& m, RunControl& control, std::string_view bytes,
                     const std::string& name);

// Reads the whole file first; when it cannot be read, shows the error box and
// returns false with nothing changed. Otherwise names the file, empties the
// program table and fills it from the file.
bool LoadProgramFile(Machine& m, const std::string& path);

// Empties the program table and fills it from a program file's content.
void LoadProgramBytes(Machine& m, std::string_view bytes);

}  // namespace zynt
