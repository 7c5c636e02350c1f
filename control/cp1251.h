#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zynt {

// Program files are single-byte Windows-1251 text; inside the program text is
// UTF-8. Byte 0x98, which that code page leaves unassigned, becomes U+FFFD so
// that a student sees that something odd stands there.
void AppendCp1251AsUtf8(std::string& out, std::string_view bytes);
// How long that UTF-8 is, so that a big file's text is made in room reserved once.
std::size_t Cp1251AsUtf8Size(std::string_view bytes);

// The byte of a character in Windows-1251, or -1 when it has none. U+FFFD is
// byte 0x98 again, so that what decoding gave comes back unchanged.
int Cp1251ByteOf(char32_t character);

// Appends one character (below U+110000) as UTF-8.
void AppendUtf8(std::string& out, char32_t character);

// One character of UTF-8 text and its length in bytes. A malformed byte reads
// as kMalformed, one byte long, so that no caller takes it for a letter.
inline constexpr char32_t kMalformed = 0x110000;
struct Utf8Char {
    char32_t character;
    std::size_t length;
};
Utf8Char ReadUtf8(std::string_view text, std::size_t at);

}  // namespace zynt
