#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "machine_fixture.h"

namespace zynt {
namespace {

char lightLetter(Colour c) {
    switch (c) {
        case Colour::Silver:
            return 'S';
        case Colour::Green:
            return 'G';
        case Colour::Yellow:
            return 'Y';
    }
    return '?';
}

// One side of the link after a tick: PC, TickCount, CommandCount, mode light, command text.
struct Side {
    Word pc, ticks, commands;
    char light;
    std::string_view instr;
};

// Link k after a tick. lights: OutLight0, InLight, OutLight, InLight0;
// flags: OutFlag0, InFlag0; regs: OutReg0, InReg[k], OutReg[k], InReg0.
struct Row {
    const char* lights;
    const char* flags;
    std::string_view chan;
    Side hub, unit;
    Word hubAcc, unitAcc;
    Word regs[4];
    bool finished;
};

std::string describe(const Row& r) {
    std::ostringstream s;
    s << "lights " << r.lights << " flags " << r.flags << " chan '" << r.chan << "' hub "
      << r.hub.pc << '/' << r.hub.ticks << '/' << r.hub.commands << ' ' << r.hub.light << ' '
      << r.hub.instr << " unit " << r.unit.pc << '/' << r.unit.ticks << '/' << r.unit.commands
      << ' ' << r.unit.light << ' ' << r.unit.instr << " acc " << r.hubAcc << ',' << r.unitAcc
      << " regs " << r.regs[0] << ',' << r.regs[1] << ',' << r.regs[2] << ',' << r.regs[3]
      << (r.finished ? " finished" : "");
    return s.str();
}

std::string describe(const Machine& m, int k, bool finished) {
    const std::string lights = {char('0' + m.OutLight0[k]), char('0' + m.InLight[k]),
                                char('0' + m.OutLight[k]), char('0' + m.InLight0[k])};
    const std::string flags = std::to_string(m.OutFlag0[k]) + std::to_string(m.InFlag0[k]);
    return describe(Row{
        lights.c_str(),
        flags.c_str(),
        m.ChanText[k],
        {m.PC[0], m.TickCount[0], m.CommandCount[0], lightLetter(m.ModeColor[0]), m.InstrText[0]},
        {m.PC[k], m.TickCount[k], m.CommandCount[k], lightLetter(m.ModeColor[k]), m.InstrText[k]},
        m.Acc[0],
        m.Acc[k],
        {m.OutReg0, m.InReg[k], m.OutReg[k], m.InReg0},
        finished});
}

struct Timeline {
    const char* name;
    int k;
    std::vector<std::string> hubColumn, unitColumn;
    Word hubAcc, unitAcc;
    std::vector<Row> rows;  // one per tick; the run finishes with the last
};

// clang-format off
const Timeline kTimelines[] = {
    {"hub sends, both in tick 3", 1, {"0", "1", "o1"}, {"0", "0", "I"}, 9, 9, {
        {"0000", "00", "", {1, 1, 1, 'G', "0"}, {1, 1, 1, 'G', "0"}, 0, 0, {0, 0, 0, 0}, false},
        {"0000", "00", "", {2, 2, 2, 'G', "1"}, {2, 2, 2, 'G', "0"}, 1, 0, {0, 0, 0, 0}, false},
        {"1000", "10", "ПУ0: данные готовы",
                     {2, 3, 2, 'Y', "o1"}, {2, 3, 2, 'Y', "I"}, 1, 0, {1, 0, 0, 0}, false},
        {"1100", "01", "ПУ1: данные приняты",
                     {2, 4, 2, 'Y', "o1"}, {2, 4, 2, 'Y', "I"}, 1, 0, {1, 1, 0, 0}, false},
        {"0000", "00", "", {3, 5, 3, 'Y', "o1"}, {3, 5, 3, 'Y', "I"}, 1, 1, {1, 1, 0, 0}, true},
    }},
    {"unit sends, both in tick 1", 3, {"I3"}, {"O"}, 8, -5, {
        {"0010", "00", "ПУ3: данные готовы",
                     {0, 1, 0, 'Y', "I3"}, {0, 1, 0, 'Y', "O"}, 8, -5, {0, 0, -5, 0}, false},
        {"0011", "01", "ПУ0: данные приняты",
                     {0, 2, 0, 'Y', "I3"}, {0, 2, 0, 'Y', "O"}, 8, -5, {0, 0, -5, -5}, false},
        {"0000", "00", "", {1, 3, 1, 'Y', "I3"}, {1, 3, 1, 'Y', "O"}, -5, -5, {0, 0, -5, -5}, true},
    }},
    {"hub sends, receiver 3 ticks early", 5, {"1", "1", "1", "O5"}, {"a"}, 0, 100, {
        {"0000", "00", "", {1, 1, 1, 'G', "1"}, {0, 1, 0, 'Y', "a"}, 1, 100, {0, 0, 0, 0}, false},
        {"0000", "00", "", {2, 2, 2, 'G', "1"}, {0, 2, 0, 'Y', "a"}, 2, 100, {0, 0, 0, 0}, false},
        {"0000", "00", "", {3, 3, 3, 'G', "1"}, {0, 3, 0, 'Y', "a"}, 3, 100, {0, 0, 0, 0}, false},
        {"1000", "10", "ПУ0: данные готовы",
                     {3, 4, 3, 'Y', "O5"}, {0, 4, 0, 'Y', "a"}, 3, 100, {3, 0, 0, 0}, false},
        {"1100", "01", "ПУ5: данные приняты",
                     {3, 5, 3, 'Y', "O5"}, {0, 5, 0, 'Y', "a"}, 3, 100, {3, 3, 0, 0}, false},
        {"0000", "00", "", {4, 6, 4, 'Y', "O5"}, {1, 6, 1, 'Y', "a"}, 3, 103, {3, 3, 0, 0}, true},
    }},
    {"hub sends, sender 5 ticks early", 2, {"O2"}, {"1", "1", "1", "1", "1", "I"}, 42, 0, {
        {"1000", "10", "ПУ0: данные готовы",
                     {0, 1, 0, 'Y', "O2"}, {1, 1, 1, 'G', "1"}, 42, 1, {42, 0, 0, 0}, false},
        {"1000", "00", "ПУ0: данные готовы",
                     {0, 2, 0, 'Y', "O2"}, {2, 2, 2, 'G', "1"}, 42, 2, {42, 0, 0, 0}, false},
        {"1000", "00", "ПУ0: данные готовы",
                     {0, 3, 0, 'Y', "O2"}, {3, 3, 3, 'G', "1"}, 42, 3, {42, 0, 0, 0}, false},
        {"1000", "00", "ПУ0: данные готовы",
                     {0, 4, 0, 'Y', "O2"}, {4, 4, 4, 'G', "1"}, 42, 4, {42, 0, 0, 0}, false},
        {"1000", "00", "ПУ0: данные готовы",
                     {0, 5, 0, 'Y', "O2"}, {5, 5, 5, 'G', "1"}, 42, 5, {42, 0, 0, 0}, false},
        {"1100", "01", "ПУ2: данные приняты",
                     {0, 6, 0, 'Y', "O2"}, {5, 6, 5, 'Y', "I"}, 42, 5, {42, 42, 0, 0}, false},
        {"0000", "00", "", {1, 7, 1, 'Y', "O2"}, {6, 7, 6, 'Y', "I"}, 42, 42, {42, 42, 0, 0}, true},
    }},
    {"unit sends, receiver 2 ticks early", 4, {"I4"}, {"1", "1", "O"}, 0, 0, {
        {"0000", "00", "", {0, 1, 0, 'Y', "I4"}, {1, 1, 1, 'G', "1"}, 0, 1, {0, 0, 0, 0}, false},
        {"0000", "00", "", {0, 2, 0, 'Y', "I4"}, {2, 2, 2, 'G', "1"}, 0, 2, {0, 0, 0, 0}, false},
        {"0010", "00", "ПУ4: данные готовы",
                     {0, 3, 0, 'Y', "I4"}, {2, 3, 2, 'Y', "O"}, 0, 2, {0, 0, 2, 0}, false},
        {"0011", "01", "ПУ0: данные приняты",
                     {0, 4, 0, 'Y', "I4"}, {2, 4, 2, 'Y', "O"}, 0, 2, {0, 0, 2, 2}, false},
        {"0000", "00", "", {1, 5, 1, 'Y', "I4"}, {3, 5, 3, 'Y', "O"}, 2, 2, {0, 0, 2, 2}, true},
    }},
    {"unit sends, sender 3 ticks early", 6, {"1", "1", "1", "A6"}, {"O"}, 0, 1000, {
        {"0010", "00", "ПУ6: данные готовы",
                     {1, 1, 1, 'G', "1"}, {0, 1, 0, 'Y', "O"}, 1, 1000, {0, 0, 1000, 0}, false},
        {"0010", "00", "ПУ6: данные готовы",
                     {2, 2, 2, 'G', "1"}, {0, 2, 0, 'Y', "O"}, 2, 1000, {0, 0, 1000, 0}, false},
        {"0010", "00", "ПУ6: данные готовы",
                     {3, 3, 3, 'G', "1"}, {0, 3, 0, 'Y', "O"}, 3, 1000, {0, 0, 1000, 0}, false},
        {"0011", "01", "ПУ0: данные приняты",
                     {3, 4, 3, 'Y', "A6"}, {0, 4, 0, 'Y', "O"}, 3, 1000, {0, 0, 1000, 1000}, false},
        {"0000", "00", "",
                     {4, 5, 4, 'Y', "A6"}, {1, 5, 1, 'Y', "O"}, 1003, 1000, {0, 0, 1000, 1000}, true},
    }},
};
// clang-format on

class ExchangeTest : public MachineTest {
protected:
    // Runs columns against each other; the tick in which the run finished, or -1.
    int exchange(const std::vector<std::string>& hub, int k, const std::vector<std::string>& unit,
                 int limit = 100) {
        load(0, hub);
        load(k, unit);
        Translate(m);
        EXPECT_EQ(m.ErrorText, "");
        return runToEnd(limit);
    }
};

TEST_F(ExchangeTest, TimelinesTickByTick) {
    for (const Timeline& t : kTimelines) {
        SCOPED_TRACE(t.name);
        RecordingUi caseUi;
        Machine fresh(caseUi);
        SetColumn(fresh, 0, t.hubColumn);
        SetColumn(fresh, t.k, t.unitColumn);
        Translate(fresh);
        ASSERT_EQ(fresh.ErrorText, "");
        fresh.Acc[0] = t.hubAcc;
        fresh.Acc[t.k] = t.unitAcc;
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            const bool finished = ClockTick(fresh);
            EXPECT_EQ(describe(fresh, t.k, finished), describe(t.rows[i])) << "tick " << i + 1;
        }
        // No other link moved.
        for (int k = 1; k < kUnits; ++k) {
            if (k == t.k) continue;
            EXPECT_FALSE(fresh.OutLight0[k] || fresh.InLight[k] || fresh.OutLight[k] ||
                         fresh.InLight0[k])
                << k;
            EXPECT_EQ(fresh.ChanText[k], "") << k;
        }
    }
}

// Ticks each side spends on its exchange command, on every link, when the
// sender or the receiver reaches it d ticks after the other.
TEST_F(ExchangeTest, TimingOnEveryLink) {
    for (int k = 1; k < kUnits; ++k) {
        for (bool hubSends : {true, false}) {
            for (int d = -3; d <= 3; ++d) {
                SCOPED_TRACE("link " + std::to_string(k) +
                             (hubSends ? " hub sends" : " unit sends") + " receiver lead " +
                             std::to_string(d));
                RecordingUi caseUi;
                Machine fresh(caseUi);
                std::vector<std::string> sender(d > 0 ? d : 0, "1");
                std::vector<std::string> receiver(d < 0 ? -d : 0, "1");
                sender.push_back(hubSends ? "O" + std::to_string(k) : "O");
                receiver.push_back(hubSends ? "A" : "A" + std::to_string(k));
                const int s = hubSends ? 0 : k, r = hubSends ? k : 0;
                SetColumn(fresh, s, sender);
                SetColumn(fresh, r, receiver);
                Translate(fresh);
                // The delaying "1"s bring them to 1000 and 7.
                fresh.Acc[s] = 1000 - static_cast<Word>(sender.size() - 1);
                fresh.Acc[r] = 7 - static_cast<Word>(receiver.size() - 1);
                int finishedAt = 0;
                for (int t = 1; t <= 20 && finishedAt == 0; ++t) {
                    if (ClockTick(fresh)) finishedAt = t;
                }
                const int lead = d < 0 ? -d : d;
                const int senderTicks = fresh.TickCount[s] - (d > 0 ? d : 0);
                const int receiverTicks = fresh.TickCount[r] - (d < 0 ? -d : 0);
                EXPECT_EQ(senderTicks, d < 0 ? lead + 2 : 3);
                EXPECT_EQ(receiverTicks, d > 0 ? lead + 3 : d < 0 ? 2 : 3);
                EXPECT_EQ(finishedAt, d < 0 ? lead + 2 : lead + 3);
                EXPECT_EQ(fresh.Acc[r], 1007);
                EXPECT_EQ(fresh.CommandCount[s], fresh.PC[s]);
                EXPECT_EQ(fresh.CommandCount[r], fresh.PC[r]);
            }
        }
    }
}

TEST_F(ExchangeTest, AddingReceiveWraps) {
    m.Acc[0] = INT_MAX;
    m.Acc[7] = 1;
    EXPECT_EQ(exchange({"A7", "O7"}, 7, {"O", "A"}), 6);
    EXPECT_EQ(m.Acc[0], INT_MIN);
    EXPECT_EQ(m.Acc[7], INT_MIN + 1);
}

TEST_F(ExchangeTest, TwoTransfersInARowTakeSixTicks) {
    m.Acc[0] = 5;
    EXPECT_EQ(exchange({"O1", "O1"}, 1, {"I", "A"}), 6);
    EXPECT_EQ(m.TickCount[0], 6);
    EXPECT_EQ(m.TickCount[1], 6);
    EXPECT_EQ(m.CommandCount[1], 2);
    EXPECT_EQ(m.Acc[1], 10);
}

TEST_F(ExchangeTest, TransferAndAnswerTakeSixTicks) {
    m.Acc[0] = 5;
    EXPECT_EQ(exchange({"O1", "A1"}, 1, {"I", "O"}), 6);
    EXPECT_EQ(m.TickCount[0], 6);
    EXPECT_EQ(m.TickCount[1], 6);
    EXPECT_EQ(m.Acc[0], 10);
    EXPECT_EQ(m.OutReg0, 5);  // kept until the next send or "W"
    EXPECT_EQ(m.InReg0, 5);
}

TEST_F(ExchangeTest, BothSendingHoldForEver) {
    EXPECT_EQ(exchange({"O2"}, 2, {"O"}, 10), -1);
    EXPECT_TRUE(m.OutLight0[2]);
    EXPECT_TRUE(m.OutLight[2]);
    EXPECT_FALSE(m.InLight[2] || m.InLight0[2]);
    EXPECT_EQ(m.ChanText[2], "ПУ2: данные готовы");
    EXPECT_EQ(m.TickCount[0], 10);
    EXPECT_EQ(m.TickCount[2], 10);
    EXPECT_EQ(m.CommandCount[0] + m.CommandCount[2], 0);
}

TEST_F(ExchangeTest, BothReceivingHoldForEver) {
    m.ChanText[4] = TakenText(4);
    EXPECT_EQ(exchange({"I4"}, 4, {"I"}, 10), -1);
    EXPECT_FALSE(m.OutLight0[4] || m.InLight[4] || m.OutLight[4] || m.InLight0[4]);
    EXPECT_EQ(m.ChanText[4], "ПУ4: данные приняты");
    EXPECT_EQ(m.CommandCount[0] + m.CommandCount[4], 0);
    EXPECT_EQ(m.ModeColor[4], Colour::Yellow);
}

TEST_F(ExchangeTest, ReceiverWhoseHubEndedHoldsForEver) {
    EXPECT_EQ(exchange({"1"}, 7, {"I"}, 10), -1);
    EXPECT_EQ(m.TickCount[7], 10);
    EXPECT_EQ(m.CommandCount[7], 0);
    EXPECT_EQ(m.PC[7], 0);
    EXPECT_EQ(m.ModeColor[0], Colour::Silver);
    EXPECT_EQ(m.ModeColor[7], Colour::Yellow);
}

TEST_F(ExchangeTest, SenderWhosePartnerEndedHoldsWithItsLightLit) {
    EXPECT_EQ(exchange({"1", "O3"}, 7, {"I"}, 10), -1);
    EXPECT_TRUE(m.OutLight0[3]);
    EXPECT_EQ(m.OutFlag0[3], 0);
    EXPECT_EQ(m.ChanText[3], "ПУ0: данные готовы");
    EXPECT_EQ(m.TickCount[0], 10);
    EXPECT_EQ(m.CommandCount[0], 1);
    EXPECT_EQ(m.TickCount[7], 10);  // ПУ0 is busy on another link
    EXPECT_EQ(m.CommandCount[7], 0);
}

TEST_F(ExchangeTest, HubServesOneLinkAtATime) {
    load(2, {"O"});
    m.Acc[1] = 11;
    m.Acc[2] = 22;
    EXPECT_EQ(exchange({"I1", "A2"}, 1, {"O"}), 5);
    EXPECT_EQ(m.Acc[0], 33);
    EXPECT_EQ(m.TickCount[2], 5);  // waited with its light lit until ПУ0 came to "A2"
}

TEST_F(ExchangeTest, OutLitAndInLitPickTheLight) {
    m.OutLight0[3] = true;
    m.InLight[5] = true;
    m.OutLight[6] = true;
    m.InLight0[8] = true;
    const struct {
        int u, k;
        bool out, in;
    } cases[] = {
        {0, 3, true, false}, {0, 5, false, true},  {0, 6, false, false},
        {6, 0, true, false}, {6, 3, true, false},  {8, 0, false, true},
        {8, 5, false, true}, {3, 0, false, false}, {5, 0, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OutLit(m, c.u, c.k), c.out) << c.u << "," << c.k;
        EXPECT_EQ(InLit(m, c.u, c.k), c.in) << c.u << "," << c.k;
    }
}

}  // namespace
}  // namespace zynt
