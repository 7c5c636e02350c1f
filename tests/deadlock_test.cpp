// The first tick after which the machine stands still, and why each waiting
// unit waits for ever.
#include <gtest/gtest.h>

#include <map>

#include "controlled_machine.h"

namespace zynt {
namespace {

struct DeadlockCase {
    const char* name;
    std::map<int, std::vector<std::string>> columns;
    Tick tick;
    std::vector<std::string> lines;
    std::size_t transfers = 0;
};

void PrintTo(const DeadlockCase& c, std::ostream* os) {
    *os << c.name;
}

class DeadlockTest : public testing::TestWithParam<DeadlockCase>, public ControlledMachine {};

TEST_P(DeadlockTest, FoundAtTheFirstStillTickAndExplained) {
    for (const auto& [u, commands] : GetParam().columns) SetColumn(m, u, commands);
    control.StartRun();
    for (int i = 0; i < 200 && !control.deadlock(); ++i) control.takeTick();
    ASSERT_TRUE(control.deadlock());
    const Deadlock& d = *control.deadlock();
    EXPECT_EQ(d.tick, GetParam().tick);
    EXPECT_EQ(m.ClockCount, GetParam().tick);
    std::vector<std::string> lines;
    for (const DeadlockWait& w : d.waits) lines.push_back(w.reason);
    EXPECT_EQ(lines, GetParam().lines);
    EXPECT_EQ(control.record().transfers().size(), GetParam().transfers);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, DeadlockText(d));

    // Ticks after it change nothing, and the diagnosis stays that of the first still tick.
    for (int i = 0; i < 10; ++i) control.takeTick();
    EXPECT_EQ(control.deadlock()->tick, GetParam().tick);
    EXPECT_EQ(control.record().lastTick(), GetParam().tick + 10);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, DeadlockTest,
    testing::Values(
        // ПУ1's idle light turns silver in tick 2, so only tick 3 changes nothing.
        DeadlockCase{"PartnerFinished",
                     {{0, {"I1"}}, {1, {"1"}}},
                     3,
                     {"ПУ0 ждёт ПУ1 (адрес 0, команда I1): ПУ1 уже закончил программу."}},
        DeadlockCase{"PartnerHasNoProgram",
                     {{0, {"I3"}}},
                     2,
                     {"ПУ0 ждёт ПУ3 (адрес 0, команда I3): у ПУ3 нет программы."}},
        // Each side lights its output light in tick 1; ПУ0 clears its flag in tick 2.
        DeadlockCase{"BothSend",
                     {{0, {"O2"}}, {2, {"O"}}},
                     3,
                     {"ПУ0 ждёт ПУ2 (адрес 0, команда O2): ПУ2 тоже передаёт по этой линии "
                      "(команда O), и принять некому.",
                      "ПУ2 ждёт ПУ0 (адрес 0, команда O): ПУ0 тоже передаёт по этой линии "
                      "(команда O2), и принять некому."}},
        DeadlockCase{"BothReceive",
                     {{0, {"I4"}}, {4, {"a"}}},
                     2,
                     {"ПУ0 ждёт ПУ4 (адрес 0, команда I4): ПУ4 тоже принимает по этой линии "
                      "(команда a), и передать некому.",
                      "ПУ4 ждёт ПУ0 (адрес 0, команда a): ПУ0 тоже принимает по этой линии "
                      "(команда I4), и передать некому."}},
        // ПУ1 offers in tick 1, and nothing moves from tick 2 on.
        DeadlockCase{"CycleThroughTheHub",
                     {{0, {"I2"}}, {1, {"O"}}, {2, {"I"}}},
                     2,
                     {"ПУ0 ждёт ПУ2 (адрес 0, команда I2): ПУ2 тоже принимает по этой линии "
                      "(команда I), и передать некому.",
                      "ПУ1 ждёт ПУ0 (адрес 0, команда O): ПУ0 сам ждёт ПУ2 (команда I2).",
                      "ПУ2 ждёт ПУ0 (адрес 0, команда I): ПУ0 тоже принимает по этой линии "
                      "(команда I2), и передать некому."}},
        DeadlockCase{"HubWaitsForAFinishedUnitWhileAnotherWaitsForTheHub",
                     {{0, {"I1"}}, {3, {"O"}}},
                     2,
                     {"ПУ0 ждёт ПУ1 (адрес 0, команда I1): у ПУ1 нет программы.",
                      "ПУ3 ждёт ПУ0 (адрес 0, команда O): ПУ0 сам ждёт ПУ1 (команда I1)."}},
        // Two exchanges complete (ticks 4 and 8); the third send finds ПУ1 finished,
        // lights in tick 9, clears its flag in tick 10.
        DeadlockCase{"AfterSuccessfulExchanges",
                     {{0, {"1", "O1", "I1", "O1"}}, {1, {"I", "2", "O"}}},
                     11,
                     {"ПУ0 ждёт ПУ1 (адрес 3, команда O1): ПУ1 уже закончил программу."},
                     2}),
    [](const testing::TestParamInfo<DeadlockCase>& info) { return std::string(info.param.name); });

// A run that finishes never counts as a deadlock, also when units waited long.
TEST(Deadlock, NoneInARunThatFinishes) {
    ControlledMachine c;
    SetColumn(c.m, 0, {"1", "2", "2", "2", "2", "2", "O5"});
    SetColumn(c.m, 5, {"I"});
    c.control.StartRun();
    while (c.control.timer().enabled()) c.control.takeTick();
    EXPECT_EQ(c.m.Acc[5], 32);
    EXPECT_FALSE(c.control.deadlock());
}

// The previous run's lights and texts count: if they already are what the
// first tick sets, the machine stands still from tick 1.
TEST(Deadlock, FirstTickCanBeStillAfterAnEqualPreviousRun) {
    ControlledMachine c;
    SetColumn(c.m, 0, {"I1"});
    c.control.StartRun();
    for (int i = 0; i < 5; ++i) c.control.takeTick();
    ASSERT_EQ(c.control.deadlock()->tick, 2);
    c.control.StopRun();
    c.control.StartRun();
    EXPECT_FALSE(c.control.deadlock());
    c.control.takeTick();
    ASSERT_TRUE(c.control.deadlock());
    EXPECT_EQ(c.control.deadlock()->tick, 1);
}

TEST(Deadlock, Title) {
    EXPECT_EQ(DeadlockTitle(42), "Взаимная блокировка на такте 42:");
}

}  // namespace
}  // namespace zynt
