// A program carried in a link: base64url, the address and its limit, and
// the desktop's unpacking of what the browser packs with raw deflate.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "link_inflate.h"
#include "program_link.h"

namespace {

using namespace zynt;

// What the page's CompressionStream("deflate-raw") gives.
std::string DeflateRaw(const std::string& bytes) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                           Z_DEFAULT_STRATEGY),
              Z_OK);
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST(ProgramLink, Base64UrlAsRfc4648WithoutPadding) {
    const std::pair<std::string, std::string> kVectors[] = {
        {"", ""},           {"f", "Zg"},         {"fo", "Zm8"},
        {"foo", "Zm9v"},    {"foob", "Zm9vYg"},  {"fooba", "Zm9vYmE"},
        {"foobar", "Zm9vYmFy"}, {"\xFB\xFF", "-_8"},
    };
    for (const auto& [bytes, text] : kVectors) {
        EXPECT_EQ(Base64UrlEncode(bytes), text);
        std::string back;
        EXPECT_TRUE(Base64UrlDecode(text, back)) << text;
        EXPECT_EQ(back, bytes);
    }
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::string back;
    ASSERT_TRUE(Base64UrlDecode(Base64UrlEncode(all), back));
    EXPECT_EQ(back, all);
    for (const char* bad : {"Zm9v+", "Zm9v/", "Zg==", "Z", "Zm9vY", "Zm 9v"}) {
        EXPECT_FALSE(Base64UrlDecode(bad, back)) << bad;
    }
}

// The program's own bytes come back, Windows-1251 and CR LF included, from
// the whole address, its "#" part or what follows "#".
TEST(ProgramLink, AddressCarriesTheProgramAndTheTask) {
    const std::string program = "; \xCF\xF0\xE8\xEC\xE5\xF0\r\n>D\r\n3 5\r\n>P0\r\nR\r\nW\r\n";
    const LinkAddress made =
        ProgramLinkAddress("file:///home/u/zynt.html#zy=old", DeflateRaw(program), "05_exchange");
    ASSERT_EQ(made.error, "");
    EXPECT_TRUE(made.address.starts_with("file:///home/u/zynt.html#zy=")) << made.address;
    const std::string fragment = made.address.substr(made.address.find('#'));
    for (const std::string& given : {made.address, fragment, fragment.substr(1)}) {
        const LinkedProgram linked = ProgramFromLink(given);
        EXPECT_TRUE(linked.found) << given;
        EXPECT_EQ(linked.error, "");
        EXPECT_EQ(linked.bytes, program);
        EXPECT_EQ(linked.task, "05_exchange");
    }
    const LinkedProgram untasked =
        ProgramFromLink(ProgramLinkAddress("https://a.b/zynt.html", DeflateRaw(program), "").address);
    EXPECT_EQ(untasked.bytes, program);
    EXPECT_EQ(untasked.task, "");
    EXPECT_EQ(LinkProgramName(""), "ссылка.zy");
    EXPECT_EQ(LinkProgramName("05_exchange"), "05_exchange.zy");
    EXPECT_EQ(LinkProgramName("../x"), "ссылка.zy");
}

TEST(ProgramLink, AnAddressLongerThanTheLimitIsRefused) {
    const std::string base = "https://a.b/zynt.html";
    const std::size_t room = kLinkAddressLimit - base.size() - std::string("#zy=").size();
    // Base64url without padding makes n bytes into ceil(4n / 3) letters.
    const std::string fits(room * 3 / 4, 'x');
    EXPECT_EQ(ProgramLinkAddress(base, fits, "").address.size(), kLinkAddressLimit);
    const LinkAddress over = ProgramLinkAddress(base, fits + "x", "");
    EXPECT_TRUE(over.address.empty());
    EXPECT_EQ(over.error,
              "Программа слишком длинная для ссылки: длина адреса была бы 32\u00A0001, а ссылка "
              "может быть не длиннее 32\u00A0000 знаков.\nПередайте файл программы.");
    // A program of random bytes does not compress: about 24,000 bytes fill an address.
    std::mt19937 random(7);
    std::string noise(30000, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    EXPECT_NE(ProgramLinkAddress(base, DeflateRaw(noise), "").error, "");
}

TEST(ProgramLink, BrokenOrForeignAddresses) {
    const std::string good = Base64UrlEncode(DeflateRaw(">P0\r\nR\r\nW\r\n"));
    for (const std::string foreign : {"", "https://a.b/zynt.html", "https://a.b/#top", "a.zy",
                                      "#task=x"}) {
        const LinkedProgram linked = ProgramFromLink(foreign);
        EXPECT_FALSE(linked.found) << foreign;
        EXPECT_EQ(linked.error, "");
    }
    for (const std::string& broken : std::vector<std::string>{
             "#zy=", "#zy=" + good + "!", "#zy=" + good.substr(0, good.size() - 3),
          "#zy=AAAA", "#zy=" + good + "&task=%", "zy=" + Base64UrlEncode("not deflate at all")}) {
        const LinkedProgram linked = ProgramFromLink(broken);
        EXPECT_TRUE(linked.found) << broken;
        EXPECT_EQ(linked.error, BrokenLinkText()) << broken;
        EXPECT_EQ(linked.bytes, "");
    }
}

}  // namespace
