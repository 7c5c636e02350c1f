#pragma once

// A program file's bytes as an editor's text, and back.
//
// A face opens a file with DecodeProgramText, shows its text and keeps its
// line end; to save it calls EncodeProgramText with that line end, refuses
// to write while `unencodable` is not empty (UnencodableText says why, in
// Russian) and otherwise writes `bytes`. A file with one kind of line end,
// Windows-1251 text and its last line with or without an end comes back
// byte for byte. NewProgramText is the text of a new file.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zynt {

enum class LineEnd { CrLf, Lf };

struct ProgramText {
    std::string text;  // UTF-8, lines separated by '\n'; a last line end leaves an empty last line
    LineEnd lineEnd = LineEnd::CrLf;
};

// Decodes Windows-1251 as the loader does. The line end is the file's first
// one (CR LF for a file without any); every line end becomes it on saving. A
// CR that ends no line is dropped, as loading drops it.
ProgramText DecodeProgramText(std::string_view bytes);

// A character that Windows-1251 cannot hold, where an editor counts it: in
// UTF-16 code units from the start of the text (Qt's and the browser's strings).
struct UnencodableChar {
    std::size_t offset = 0;
    std::size_t length = 1;  // 2 for a character beyond U+FFFF
    char32_t character = 0;
};

struct EncodedText {
    std::string bytes;
    std::vector<UnencodableChar> unencodable;  // in order; bytes holds '?' for each
};

EncodedText EncodeProgramText(std::string_view text, LineEnd lineEnd);

// The box that refuses to save: how many characters, and the first one.
std::string UnencodableText(const std::vector<UnencodableChar>& unencodable);

// A new file: a short commented program that loads and runs as it stands.
std::string_view NewProgramText();

}  // namespace zynt
