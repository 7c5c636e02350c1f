#include "program_text.h"

#include "cp1251.h"

namespace zynt {
namespace {

// Code points of UTF-8 text, with their length in bytes. A malformed byte reads as no
// character at all, so that saving refuses it rather than writes something else.
constexpr char32_t kMalformed = 0x110000;

struct Decoded {
    char32_t cp;
    std::size_t length;
};

Decoded decodeUtf8(std::string_view s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC0 ? 2
                                              : 0;
    if (length == 0 || i + length > s.size()) return {kMalformed, 1};
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return {kMalformed, 1};
        cp = (cp << 6) | (c & 0x3F);
    }
    return {cp, length};
}

}  // namespace

ProgramText DecodeProgramText(std::string_view bytes) {
    ProgramText result;
    const std::size_t firstEnd = bytes.find('\n');
    result.lineEnd =
        firstEnd == std::string_view::npos || (firstEnd > 0 && bytes[firstEnd - 1] == '\r')
            ? LineEnd::CrLf
            : LineEnd::Lf;
    std::string plain;
    plain.reserve(bytes.size());
    for (char c : bytes) {
        if (c != '\r') plain += c;
    }
    AppendCp1251AsUtf8(result.text, plain);
    return result;
}

EncodedText EncodeProgramText(std::string_view text, LineEnd lineEnd) {
    EncodedText out;
    out.bytes.reserve(text.size() + text.size() / 16);
    std::size_t offset = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = decodeUtf8(text, i);
        i += d.length;
        const std::size_t units = d.cp > 0xFFFF ? 2 : 1;
        if (d.cp == '\n') {
            out.bytes += lineEnd == LineEnd::CrLf ? "\r\n" : "\n";
        } else if (const int byte = Cp1251ByteOf(d.cp); byte >= 0) {
            out.bytes += static_cast<char>(byte);
        } else {
            out.unencodable.push_back({offset, units, d.cp});
            out.bytes += '?';
        }
        offset += units;
    }
    return out;
}

std::string UnencodableText(const std::vector<UnencodableChar>& unencodable) {
    std::string first;
    if (unencodable.front().character < kMalformed)
        AppendUtf8(first, unencodable.front().character);
    return "Файл не сохранён: знак «" + first +
           "» нельзя записать в кодировке Windows-1251.\nТакие знаки отмечены в тексте (всего " +
           std::to_string(unencodable.size()) + "); замените их и сохраните снова.";
}

std::string_view NewProgramText() {
    return "; Новая программа для ZYNT.\n"
           "; Строка после >D - числа для ввода, по ним читает ПУ0.\n"
           ">D\n"
           "5\n"
           "; После >P0 идут команды ПУ0, по одной в строке; >P19 - ПУ1 ... ПУ9.\n"
           ">P0\n"
           "R\n"
           "W\n";
}

}  // namespace zynt
