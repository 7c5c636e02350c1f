#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zynt {

// File names travel through the program as UTF-8. A path built from a plain
// char string is read in the ANSI code page on Windows, which loses every
// letter outside it, so names cross into and out of paths only here.
std::filesystem::path PathFromUtf8(std::string_view name);
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace zynt
