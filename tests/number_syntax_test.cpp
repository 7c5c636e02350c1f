#include "number_syntax.h"

#include <gtest/gtest.h>

namespace zynt {
namespace {

TEST(NumberSyntax, ValidTokens) {
    const std::pair<const char*, Word> cases[] = {
        {"5", 5},
        {"-3", -3},
        {"+7", 7},
        {"007", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"$10", 16},
        {"x1f", 31},
        {"X1F", 31},
        {"0x1F", 31},
        {"0X1f", 31},
        {"$1F", 31},
        {"$FFFFFFFF", -1},
        {"-$FFFFFFFF", 1},
        {"$80000000", INT32_MIN},
        {"-$80000000", INT32_MIN},
        {"$7FFFFFFF", 2147483647},
        {"$000000001", 1},
        {"+$a", 10},
        {"00000000000000000000000000012", 12},
        {"-0x10", -16},
        {"-0002147483648", INT32_MIN},
        {"$00000000FFFFFFFF", -1},
    };
    for (const auto& [token, value] : cases) {
        const auto parsed = ParseNumber(token);
        ASSERT_TRUE(parsed.has_value()) << token;
        EXPECT_EQ(*parsed, value) << token;
    }
}

TEST(NumberSyntax, InvalidTokens) {
    const char* cases[] = {"",           "+",           "-",          "$",
                           "x",          "0x",          "-$",         "--1",
                           "+-1",        "-+1",         "00x1",       "5a",
                           "1.5",        "1\t2",        "2147483648", "-2147483649",
                           "$100000000", "0x123456789", "$G",         "1e3",
                           " 1",         "1 ",          "0x-1",       "$+1",
                           "４",         "4294967296",  "4294967297", "99999999999999999999"};
    for (const char* token : cases)
        EXPECT_FALSE(ParseNumber(token).has_value()) << '"' << token << '"';
}

}  // namespace
}  // namespace zynt
