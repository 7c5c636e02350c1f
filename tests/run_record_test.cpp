// The record of a run, tick by tick, as run control keeps it.
#include <gtest/gtest.h>

#include "controlled_machine.h"
#include "loader.h"

namespace zynt {
namespace {

using A = Activity;

// A unit run as a test writes it down: what, first and last tick, address, text.
struct Span {
    Activity what;
    Tick first;
    Tick last;
    Word address;
    std::string text;
    bool operator==(const Span&) const = default;
};

void PrintTo(const Span& r, std::ostream* os) {
    *os << "{" << static_cast<int>(r.what) << ", " << r.first << ".." << r.last << ", @"
        << r.address << ", \"" << r.text << "\"}";
}

struct RecordFixture : ::testing::Test, ControlledMachine {
    // Runs until the run ends, as the timer would.
    void runToEnd() {
        control.StartRun();
        ASSERT_TRUE(control.timer().enabled());
        for (int i = 0; i < 1000 && control.timer().enabled(); ++i) control.takeTick();
        ASSERT_FALSE(control.timer().enabled());
    }

    std::vector<Span> runsOf(int u) const {
        std::vector<Span> out;
        const RunRecord& r = control.record();
        for (const UnitRun& run : r.runs(u)) {
            out.push_back(
                {run.what, run.start, run.end() - 1, run.address, std::string(r.text(run))});
        }
        return out;
    }

    void expectIdleThroughout(int u, Tick last) {
        EXPECT_EQ(runsOf(u), (std::vector<Span>{{A::Idle, 1, last, 0, ""}})) << "ПУ" << u;
    }
};

TEST_F(RecordFixture, WorkedExampleTickByTick) {
    ASSERT_EQ(LoadProgramPath(m, control, ZYNT_EXAMPLES "/worked_example.zy"), LoadResult::Loaded);
    runToEnd();
    const RunRecord& r = control.record();
    ASSERT_EQ(r.lastTick(), 16);
    EXPECT_EQ(runsOf(0), (std::vector<Span>{
                             {A::Console, 1, 2, 0, "R"},
                             {A::Waiting, 3, 4, 1, "O1"},
                             {A::ExchangeDone, 5, 5, 1, "O1"},
                             {A::Console, 6, 7, 2, "R"},
                             {A::Waiting, 8, 9, 3, "O2"},
                             {A::ExchangeDone, 10, 10, 3, "O2"},
                             {A::Waiting, 11, 11, 4, "I1"},
                             {A::ExchangeDone, 12, 12, 4, "I1"},
                             {A::Waiting, 13, 13, 5, "A2"},
                             {A::ExchangeDone, 14, 14, 5, "A2"},
                             {A::Console, 15, 16, 6, "W"},
                         }));
    EXPECT_EQ(runsOf(1), (std::vector<Span>{
                             {A::Waiting, 1, 4, 0, "i"},
                             {A::ExchangeDone, 5, 5, 0, "i"},
                             {A::Ordinary, 6, 6, 1, "1"},
                             {A::Waiting, 7, 11, 2, "o"},
                             {A::ExchangeDone, 12, 12, 2, "o"},
                             {A::Idle, 13, 16, 3, ""},
                         }));
    EXPECT_EQ(runsOf(2), (std::vector<Span>{
                             {A::Waiting, 1, 9, 0, "i"},
                             {A::ExchangeDone, 10, 10, 0, "i"},
                             {A::Ordinary, 11, 11, 1, "1"},
                             {A::Waiting, 12, 13, 2, "o"},
                             {A::ExchangeDone, 14, 14, 2, "o"},
                             {A::Idle, 15, 16, 3, ""},
                         }));
    for (int u = 3; u < kUnits; ++u) expectIdleThroughout(u, 16);
    EXPECT_EQ(r.transfers(), (std::vector<Transfer>{
                                 {.tick = 5, .sender = 0, .receiver = 1, .value = 3},
                                 {.tick = 10, .sender = 0, .receiver = 2, .value = 4},
                                 {.tick = 12, .sender = 1, .receiver = 0, .value = 4},
                                 {.tick = 14, .sender = 2, .receiver = 0, .value = 5},
                             }));
    EXPECT_EQ(control.currentTick(), 16);
    EXPECT_FALSE(control.deadlock());
}

// A value sent and its answer on one link; the receive starts before the offer.
TEST_F(RecordFixture, TwoWayExchange) {
    SetColumn(m, 0, {"1", "O1", "I1"});
    SetColumn(m, 1, {"I", "1", "O"});
    runToEnd();
    ASSERT_EQ(control.record().lastTick(), 8);
    EXPECT_EQ(runsOf(0), (std::vector<Span>{
                             {A::Ordinary, 1, 1, 0, "1"},
                             {A::Waiting, 2, 3, 1, "O1"},
                             {A::ExchangeDone, 4, 4, 1, "O1"},
                             {A::Waiting, 5, 7, 2, "I1"},
                             {A::ExchangeDone, 8, 8, 2, "I1"},
                         }));
    EXPECT_EQ(runsOf(1), (std::vector<Span>{
                             {A::Waiting, 1, 3, 0, "I"},
                             {A::ExchangeDone, 4, 4, 0, "I"},
                             {A::Ordinary, 5, 5, 1, "1"},
                             {A::Waiting, 6, 7, 2, "O"},
                             {A::ExchangeDone, 8, 8, 2, "O"},
                         }));
    for (int u = 2; u < kUnits; ++u) expectIdleThroughout(u, 8);
    EXPECT_EQ(control.record().transfers(),
              (std::vector<Transfer>{{.tick = 4, .sender = 0, .receiver = 1, .value = 1},
                                     {.tick = 8, .sender = 1, .receiver = 0, .value = 2}}));
}

TEST_F(RecordFixture, QueriesByTick) {
    SetColumn(m, 0, {"1", "O1", "I1"});
    SetColumn(m, 1, {"I", "1", "O"});
    runToEnd();
    const RunRecord& r = control.record();
    struct Case {
        int unit;
        Tick tick;
        Activity what;
        Word address;
        std::string_view text;
    };
    for (const Case& c : {Case{0, 1, A::Ordinary, 0, "1"}, Case{0, 3, A::Waiting, 1, "O1"},
                          Case{1, 4, A::ExchangeDone, 0, "I"}, Case{1, 6, A::Waiting, 2, "O"},
                          Case{1, 8, A::ExchangeDone, 2, "O"}, Case{5, 8, A::Idle, 0, ""}}) {
        SCOPED_TRACE(testing::Message() << "ПУ" << c.unit << " tick " << c.tick);
        const UnitRun* run = r.at(c.unit, c.tick);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->what, c.what);
        EXPECT_EQ(run->address, c.address);
        EXPECT_EQ(r.text(*run), c.text);
    }
    EXPECT_EQ(r.at(0, 0), nullptr);
    EXPECT_EQ(r.at(0, 9), nullptr);
    EXPECT_EQ(r.at(10, 1), nullptr);
    EXPECT_EQ(r.transfersBetween(1, 4).size(), 0u);
    EXPECT_EQ(r.transfersBetween(4, 8).size(), 1u);
    EXPECT_EQ(r.transfersBetween(4, 9).size(), 2u);
    EXPECT_EQ(r.transfersBetween(9, 4).size(), 0u);
}

// "Пуск" begins a new record; the command texts come from the table as typed.
TEST_F(RecordFixture, NewStartBeginsANewRecord) {
    SetColumn(m, 3, {"m0", "1"});
    runToEnd();
    ASSERT_EQ(control.record().lastTick(), 2);
    EXPECT_EQ(runsOf(3),
              (std::vector<Span>{{A::Ordinary, 1, 1, 0, "m0"}, {A::Ordinary, 2, 2, 1, "1"}}));
    control.StartRun();
    EXPECT_EQ(control.record().lastTick(), 0);
    EXPECT_TRUE(control.record().runs(3).empty());
    EXPECT_EQ(control.currentTick(), 0);
}

// A table put in the place of another, then changed as often, has other
// texts; the record must not keep the old ones.
TEST_F(RecordFixture, TableInTheSamePlaceWithOtherTexts) {
    SetColumn(m, 2, {"1", "2"});
    runToEnd();
    m.ProgramTable = ProgramTable();
    SetColumn(m, 2, {"m0", "mw"});
    runToEnd();
    EXPECT_EQ(runsOf(2),
              (std::vector<Span>{{A::Ordinary, 1, 1, 0, "m0"}, {A::Ordinary, 2, 2, 1, "mw"}}));
}

}  // namespace
}  // namespace zynt
