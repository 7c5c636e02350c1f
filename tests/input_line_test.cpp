#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "controlled_machine.h"

namespace zynt {
namespace {

constexpr int kReads = 200;

// Numbers of ten characters each with their blank: 100000000, 100000001, ...
std::string Numbers(int count) {
    std::string line;
    line.reserve(static_cast<std::size_t>(count) * 10);
    for (int i = 0; i < count; ++i) {
        if (i > 0) line += ' ';
        line += std::to_string(100'000'000 + i);
    }
    return line;
}

// The best of a few runs of kReads "R" commands over the line, in seconds;
// StartRun's one copy of the line is left out, only the ticks are timed.
double BestTimeOfReads(ControlledMachine& c, const std::string& line) {
    c.m.InputLine = line;
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        c.control.StartRun();
        c.ui.shown.clear();
        const auto start = std::chrono::steady_clock::now();
        c.clock.advance(200L * (2 * kReads + 1));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
        EXPECT_FALSE(c.clock.running());
        EXPECT_EQ(c.m.ErrorText, "");
        EXPECT_EQ(c.m.Acc[0], 100'000'000 + kReads - 1);
    }
    return best;
}

TEST(InputLineTest, ReadsOnAMultiMegabyteLineCostWhatTheyTake) {
    ControlledMachine c;
    SetColumn(c.m, 0, std::vector<std::string>(kReads, "R"));
    const std::string longLine = Numbers(1'000'000);
    ASSERT_EQ(longLine.size(), 10'000'000u - 1);

    const double shortTime = BestTimeOfReads(c, Numbers(kReads));
    EXPECT_EQ(c.m.InputRest.text(), "");
    const double longTime = BestTimeOfReads(c, longLine);
    const std::string rest = c.m.InputRest.text();
    // Every read that leaves numbers behind adds one blank at the end.
    EXPECT_EQ(rest.size(), longLine.size() - kReads * 10 + kReads);
    EXPECT_TRUE(rest.starts_with("100000200 100000201 "));
    EXPECT_TRUE(rest.ends_with("100999999" + std::string(kReads, ' ')));

    std::cout << kReads << " reads: " << shortTime * 1e3 << " ms on a short line, "
              << longTime * 1e3 << " ms on a 10 MB line\n";
    // Copying or scanning the rest on every read would cost 2 GB here, well over 100 ms.
    EXPECT_LT(longTime, 10 * shortTime + 0.02);
}

}  // namespace
}  // namespace zynt
