#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "program_lines.h"

namespace zynt {

// The whole content of a program file, or the text of the error box that
// says why it cannot be read.
struct FileContent {
    std::string bytes;
    std::string error;  // empty when the file was read
};

FileContent ReadProgramFile(const std::string& path);

// Splits a program file into lines: a line ends at LF or CR LF, a lone CR is
// dropped and a last line without an end still counts (byte 26 is the walk's,
// see WalkProgramLines). Lines come out decoded from Windows-1251 to UTF-8.
class LineReader : public LineSource {
public:
    explicit LineReader(std::string_view bytes);
    bool atEnd() const override { return m_pos >= m_bytes.size(); }
    // The next line; at the end of the file an empty one. Valid until the next call.
    std::string_view next() override;

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
    std::string m_line;
};

}  // namespace zynt
