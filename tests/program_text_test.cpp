#include "program_text.h"

#include <gtest/gtest.h>

#include "program_analysis.h"

namespace zynt {
namespace {

TEST(ProgramText, SavingGivesBackTheBytesOfTheFile) {
    const std::string cases[] = {
        "; \xcf\xf0\xee\xe3\xf0\xe0\xec\xec\xe0\r\n>P0\r\nR\r\nW\r\n",  // Windows-1251, CR LF
        ">P0\nR\nW\n",                                                  // LF
        ">P0\r\nR\r\nW",                                                // no last line end
        ">P0\nR\nW",
        "",
        "\r\n",
        "\x98\x80\xff\xa0\t\x1A\x01 tail",  // the unassigned byte, byte 26 and control bytes
    };
    for (const std::string& bytes : cases) {
        const ProgramText text = DecodeProgramText(bytes);
        const EncodedText saved = EncodeProgramText(text.text, text.lineEnd);
        EXPECT_EQ(saved.bytes, bytes);
        EXPECT_TRUE(saved.unencodable.empty());
    }
}

TEST(ProgramText, TextIsDecodedAsTheLoaderDecodesIt) {
    const ProgramText text = DecodeProgramText(
        "\xcf\xd3"
        "1\r\na\rb\r\n\xb9");
    EXPECT_EQ(text.text, "ПУ1\nab\n№");
    EXPECT_EQ(text.lineEnd, LineEnd::CrLf);
    EXPECT_EQ(DecodeProgramText("1\n2\r\n").lineEnd, LineEnd::Lf);
    // Mixed ends become the first one.
    const ProgramText mixed = DecodeProgramText("1\n2\r\n3");
    EXPECT_EQ(EncodeProgramText(mixed.text, mixed.lineEnd).bytes, "1\n2\n3");
}

// Telling whether bytes read as a text gives what decoding them and comparing would.
TEST(ProgramText, BytesAreComparedWithATextAsTheyDecode) {
    const std::string bytes[] = {"", ">P0\r\nR\r\n", "a\rb", "\xC0\xE1\x98\x88", "\r\r", "; \xB8\n1"};
    const std::string texts[] = {"", ">P0\nR\n", "ab", "Аб\xEF\xBF\xBD\xE2\x82\xAC", "; ё\n1", "; ё\n", "; ё\n12",
                                 ">P0\nR"};
    for (const std::string& b : bytes) {
        for (const std::string& t : texts)
            EXPECT_EQ(ReadsAs(b, t), DecodeProgramText(b).text == t) << b << " / " << t;
        EXPECT_TRUE(ReadsAs(b, DecodeProgramText(b).text)) << b;
    }
}

TEST(ProgramText, CharactersWithoutABytePlaceAreFoundWhereAnEditorCountsThem) {
    // "ü" has no place in Windows-1251, the smiling face is two UTF-16 units, "€" has one.
    const EncodedText saved = EncodeProgramText("ü€\n😀x\nü", LineEnd::CrLf);
    ASSERT_EQ(saved.unencodable.size(), 3u);
    EXPECT_EQ(saved.unencodable[0].offset, 0u);
    EXPECT_EQ(saved.unencodable[1].offset, 3u);
    EXPECT_EQ(saved.unencodable[1].length, 2u);
    EXPECT_EQ(saved.unencodable[2].offset, 7u);
    EXPECT_EQ(saved.bytes, "?\x88\r\n?x\r\n?");
    EXPECT_EQ(UnencodableText(saved.unencodable),
              "Файл не сохранён: знак «ü» нельзя записать в кодировке Windows-1251.\n"
              "Такие знаки отмечены в тексте (всего 3); замените их и сохраните снова.");
}

TEST(ProgramText, Utf8FilesAreToldAndReadAsMeant) {
    const struct {
        const char* name;
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"Russian in UTF-8", "; \xd0\x9f\xd1\x80\xd0\xbe\r\n>P0\r\n", true},
        {"the byte-order mark before ASCII", "\xef\xbb\xbf;x\n>P0\n", true},
        {"the byte-order mark before a malformed byte", "\xef\xbb\xbf\xcf\xf0", true},
        {"Russian in Windows-1251", "; \xcf\xf0\xee\xe3\xf0\xe0\xec\xec\xe0\r\n", false},
        {"ASCII alone", ">P0\r\nR\r\n", false},
        {"UTF-8 and one Windows-1251 letter", "\xd0\x9f \xcf", false},
        {"an overlong form", "\xc0\xaf", false},
        {"a surrogate", "\xed\xa0\x80", false},
        {"past U+10FFFF", "\xf4\x90\x80\x80", false},
        {"a character cut at the end", "ab\xd0", false},
    };
    for (const auto& c : cases) EXPECT_EQ(LooksLikeUtf8(c.bytes), c.utf8) << c.name;

    // Without the mark, in the file's line end; saved, it is Windows-1251.
    const ProgramText text =
        DecodeUtf8ProgramText("\xef\xbb\xbf; \xd0\x9f\xd0\xa3\r\n>P0\r\n\xff\xe2\x9c\x93");
    EXPECT_EQ(text.text, "; ПУ\n>P0\n\xef\xbf\xbd✓");
    EXPECT_EQ(text.lineEnd, LineEnd::CrLf);
    const EncodedText saved = EncodeProgramText(text.text, text.lineEnd);
    EXPECT_EQ(saved.bytes, "; \xcf\xd3\r\n>P0\r\n\x98?");
    EXPECT_EQ(saved.unencodable.size(), 1u);
    EXPECT_EQ(DecodeUtf8ProgramText("a\nb\r\n").lineEnd, LineEnd::Lf);
}

TEST(ProgramText, NewFileLoadsWithoutAnyBox) {
    ProgramAnalysis a;
    std::vector<std::string> lines;
    std::string text(NewProgramText());
    for (std::size_t from = 0, end; (end = text.find('\n', from)) != std::string::npos;
         from = end + 1)
        lines.push_back(text.substr(from, end - from));
    a.setLines(lines);
    EXPECT_TRUE(a.problems().empty());
    EXPECT_TRUE(EncodeProgramText(text, LineEnd::CrLf).unencodable.empty());
    EXPECT_EQ(a.line(lines.size() - 1).kind, LineKind::Command);
}

}  // namespace
}  // namespace zynt
