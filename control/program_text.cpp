#include "program_text.h"

#include <algorithm>

#include "cp1251.h"

namespace zynt {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

LineEnd firstLineEnd(std::string_view bytes) {
    const std::size_t firstEnd = bytes.find('\n');
    return firstEnd == std::string_view::npos || (firstEnd > 0 && bytes[firstEnd - 1] == '\r')
               ? LineEnd::CrLf
               : LineEnd::Lf;
}

// Overlong forms, surrogates and code points past U+10FFFF are malformed too.
Utf8Char wellFormed(std::string_view bytes, std::size_t at) {
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    const Utf8Char c = ReadUtf8(bytes, at);
    const bool bad = c.character < kLeast[c.length] || c.character >= kMalformed ||
                     (c.character >= 0xD800 && c.character < 0xE000);
    return bad ? Utf8Char{kMalformed, 1} : c;
}

}  // namespace

ProgramText DecodeProgramText(std::string_view bytes) {
    ProgramText result;
    result.lineEnd = firstLineEnd(bytes);
    // Straight from the bytes into room of the text's size: a big file costs
    // its text once, with no copy between and no room to spare.
    const auto returns = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\r'));
    result.text.reserve(Cp1251AsUtf8Size(bytes) - returns);
    for (std::size_t from = 0; from < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\r', from), bytes.size());
        AppendCp1251AsUtf8(result.text, bytes.substr(from, end - from));
        from = end + 1;
    }
    return result;
}

bool ReadsAs(std::string_view bytes, std::string_view text) {
    std::size_t at = 0;
    std::string letter;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') continue;
        if (static_cast<unsigned char>(c) < 0x80) {
            if (at >= text.size() || text[at] != c) return false;
            ++at;
            continue;
        }
        letter.clear();
        AppendCp1251AsUtf8(letter, bytes.substr(i, 1));
        if (text.substr(at, letter.size()) != letter) return false;
        at += letter.size();
    }
    return at == text.size();
}

bool LooksLikeUtf8(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) return true;
    bool beyondAscii = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8Char c = wellFormed(bytes, i);
        if (c.character == kMalformed) return false;
        beyondAscii = beyondAscii || c.length > 1;
        i += c.length;
    }
    return beyondAscii;
}

ProgramText DecodeUtf8ProgramText(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    ProgramText result;
    result.lineEnd = firstLineEnd(bytes);
    result.text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8Char c = wellFormed(bytes, i);
        i += c.length;
        if (c.character == '\r') continue;
        AppendUtf8(result.text, c.character == kMalformed ? U'\uFFFD' : c.character);
    }
    return result;
}

EncodedText EncodeProgramText(std::string_view text, LineEnd lineEnd) {
    EncodedText out;
    out.bytes.reserve(text.size() + text.size() / 16);
    std::size_t offset = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char d = ReadUtf8(text, i);
        i += d.length;
        const std::size_t units = d.character > 0xFFFF ? 2 : 1;
        if (d.character == '\n') {
            out.bytes += lineEnd == LineEnd::CrLf ? "\r\n" : "\n";
        } else if (const int byte = Cp1251ByteOf(d.character); byte >= 0) {
            out.bytes += static_cast<char>(byte);
        } else {
            out.unencodable.push_back({offset, units, d.character});
            out.bytes += '?';
        }
        offset += units;
    }
    return out;
}

namespace {

std::string FirstUnencodable(const std::vector<UnencodableChar>& unencodable) {
    std::string first;
    if (unencodable.front().character < kMalformed)
        AppendUtf8(first, unencodable.front().character);
    return first;
}

}  // namespace

std::string UnencodableText(const std::vector<UnencodableChar>& unencodable) {
    return "Файл не сохранён: знак «" + FirstUnencodable(unencodable) +
           "» нельзя записать в кодировке Windows-1251.\nТакие знаки отмечены в тексте (всего " +
           std::to_string(unencodable.size()) + "); замените их и сохраните снова.";
}

std::string UnloadableText(const std::vector<UnencodableChar>& unencodable) {
    return "Текст не загружен: в нём есть знаки, которых нет в кодировке Windows-1251 "
           "(отмечены красным, всего " +
           std::to_string(unencodable.size()) + ", первый — «" + FirstUnencodable(unencodable) +
           "»). Замените их и загрузите снова.";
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
