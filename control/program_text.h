#pragma once

// A program file's bytes as an editor's text, and back.
//
// A face opens a file with DecodeProgramText, shows its text and keeps its
// line end; to save it calls EncodeProgramText with that line end, refuses
// to write while `unencodable` is not empty (UnencodableText says why, in
// Russian) and otherwise writes `bytes`. A file with one kind of line end,
// Windows-1251 text and its last line with or without an end comes back
// byte for byte. NewProgramText is the text of a new file. A file written
// in UTF-8 by mistake is told by LooksLikeUtf8, and DecodeUtf8ProgramText
// reads it as it was meant, so that saving writes it in Windows-1251.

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
// Whether the bytes read as text, as DecodeProgramText reads them, without
// making the text: so that a big file's saved text need not be kept.
bool ReadsAs(std::string_view bytes, std::string_view text);

// Whether a file's bytes look like UTF-8 rather than Windows-1251: they begin
// with the byte-order mark, or are well-formed UTF-8 holding a character
// beyond ASCII. Russian text in Windows-1251 is almost never well-formed UTF-8.
bool LooksLikeUtf8(std::string_view bytes);

// Decodes UTF-8 without its byte-order mark, line ends as DecodeProgramText
// takes them. A malformed byte becomes U+FFFD.
ProgramText DecodeUtf8ProgramText(std::string_view bytes);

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

// The box that refuses to load such a text into the machine.
std::string UnloadableText(const std::vector<UnencodableChar>& unencodable);

// A new file: a short commented program that loads and runs as it stands.
std::string_view NewProgramText();

}  // namespace zynt
