// zynt-run --stats: the figures of generated programs against a second,
// deliberately simple count made here from the --trace states, tick by tick,
// and the table and JSON it adds to the usual output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "zynt_run_process.h"

namespace {

using namespace zynt_run_process;
using nlohmann::json;
using Columns = std::vector<std::vector<std::string>>;

constexpr int kUnits = 10;

struct Program {
    Columns columns = Columns(kUnits);
    std::string input;
};

// Exchanges with ПУ1 … ПУ4 mostly matched, so that most runs finish after
// some traffic; the rest stand still or fail a read.
Program RandomProgram(std::mt19937& rng) {
    const auto number = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    static const std::vector<std::string> ordinary{"0", "1", "2", "M0", "MW", "M+", "MR"};
    static const std::vector<std::string> console{"R", "R+", "W"};
    const auto pick = [&](const std::vector<std::string>& from) {
        return from[static_cast<std::size_t>(number(0, static_cast<int>(from.size()) - 1))];
    };
    Program p;
    const int workers = number(1, 4);
    for (int u = 1; u <= workers; ++u) {
        for (int i = number(0, 3); i > 0; --i) p.columns[u].push_back(pick(ordinary));
    }
    for (int i = number(1, 30); i > 0; --i) {
        const int kind = number(0, 9);
        if (kind < 3) {
            p.columns[0].push_back(pick(ordinary));
        } else if (kind < 5) {
            p.columns[0].push_back(pick(console));
        } else {
            const int k = number(1, workers);
            const bool hubSends = number(0, 1) == 0;
            p.columns[0].push_back((hubSends ? "O" : number(0, 1) ? "I" : "A") + std::to_string(k));
            for (int extra = number(0, 3); extra > 0; --extra)
                p.columns[k].push_back(pick(ordinary));
            const bool match = number(0, 29) > 0;
            p.columns[k].push_back(hubSends == match ? (number(0, 1) ? "I" : "A") : "O");
        }
    }
    for (int i = number(0, 10); i > 0; --i) p.input += std::to_string(number(-50, 50)) + " ";
    return p;
}

std::string FileText(const Program& p) {
    std::string text;
    for (int u = 0; u < kUnits; ++u) {
        text += ">P" + std::to_string(u) + "\n";
        for (const std::string& c : p.columns[u]) text += c + "\n";
    }
    return text + ">D\n" + p.input + "\n";
}

// --- The simple count: every tick, every unit, from the trace ---

enum Use { Ordinary, Console, Exchange, Waiting, Finished };

struct Tick {
    Use use = Finished;
    int partner = -1;  // for Waiting
};

bool IsExchange(const std::string& c) {
    return c[0] == 'O' || c[0] == 'I' || c[0] == 'A';
}
int PartnerOf(int u, const std::string& c) {
    return u == 0 ? c[1] - '0' : 0;
}

// What each unit did in each tick, from the program counters before it.
std::vector<std::vector<Tick>> TickUses(const Program& p, const std::vector<json>& states) {
    std::vector<std::vector<Tick>> ticks;
    for (std::size_t t = 0; t < states.size(); ++t) {
        std::vector<std::string> command(kUnits);
        for (int u = 0; u < kUnits; ++u) {
            const std::size_t pc = t == 0 ? 0 : states[t - 1]["units"][u]["pc"].get<std::size_t>();
            if (pc < p.columns[u].size()) command[u] = p.columns[u][pc];
        }
        std::vector<Tick> row(kUnits);
        for (int u = 0; u < kUnits; ++u) {
            const std::string& c = command[u];
            if (c.empty()) continue;
            if (!IsExchange(c)) {
                row[u].use = c[0] == 'R' || c[0] == 'W' ? Console : Ordinary;
                continue;
            }
            const int partner = PartnerOf(u, c);
            const std::string& theirs = command[partner];
            const bool matches = !theirs.empty() && IsExchange(theirs) &&
                                 PartnerOf(partner, theirs) == u && (theirs[0] == 'O') != (c[0] == 'O');
            row[u] = matches ? Tick{Exchange} : Tick{Waiting, partner};
        }
        ticks.push_back(row);
    }
    return ticks;
}

bool Works(Use use) {
    return use == Ordinary || use == Console || use == Exchange;
}

// Whom the path stands on in tick t when it comes to u: u when u worked, else
// the end of u's chain of waits that worked, else u.
int Resolve(const std::vector<Tick>& row, int u) {
    std::vector<bool> seen(kUnits);
    for (int v = u;;) {
        if (Works(row[v].use)) return v;
        if (row[v].use != Waiting || seen[v]) return u;
        seen[v] = true;
        v = row[v].partner;
    }
}

json CriticalPath(const std::vector<std::vector<Tick>>& ticks) {
    const long last = static_cast<long>(ticks.size());
    int u = -1;
    for (int v = 0; v < kUnits && u < 0; ++v)
        if (Works(ticks[last - 1][v].use)) u = v;
    for (int v = 0; v < kUnits && u < 0; ++v)
        if (ticks[last - 1][v].use == Waiting) u = v;
    if (u < 0) return json::array();
    std::vector<int> on(ticks.size());
    for (long t = last; t >= 1; --t) on[t - 1] = u = Resolve(ticks[t - 1], u);
    json path = json::array();
    for (long t = 1; t <= last; ++t) {
        if (t > 1 && on[t - 1] == on[t - 2]) {
            path.back()["to"] = t;
        } else {
            path.push_back({{"unit", on[t - 1]}, {"from", t}, {"to", t}});
        }
    }
    return path;
}

double Hundredths(double x) {
    return std::round(x * 100) / 100;
}

// The whole "stats" object, counted tick by tick.
json SimpleStats(const Program& p, const std::vector<json>& states) {
    const std::vector<std::vector<Tick>> ticks = TickUses(p, states);
    const long last = static_cast<long>(ticks.size());
    std::vector<std::vector<long>> uses(kUnits, std::vector<long>(5));
    std::vector<std::vector<long>> waited(kUnits, std::vector<long>(kUnits));
    for (const auto& row : ticks) {
        for (int u = 0; u < kUnits; ++u) {
            ++uses[u][row[u].use];
            if (row[u].use == Waiting) ++waited[u][row[u].partner];
        }
    }
    // A transfer ends in the receiver's completing tick, its value then in the "in" register.
    std::vector<std::vector<long>> count(kUnits, std::vector<long>(2)), sum = count;
    for (long t = 0; t < last; ++t) {
        for (int u = 0; u < kUnits; ++u) {
            const std::size_t pc = t == 0 ? 0 : states[t - 1]["units"][u]["pc"].get<std::size_t>();
            if (pc >= p.columns[u].size() || states[t]["units"][u]["pc"] == pc) continue;
            const std::string& c = p.columns[u][pc];
            if (c[0] != 'I' && c[0] != 'A') continue;
            const int link = u == 0 ? PartnerOf(0, c) : u;
            ++count[link][u == 0];
            sum[link][u == 0] += states[t]["units"][u]["in"].get<long>();
        }
    }
    json units = json::array();
    long busyTicks = 0;
    int busiest = -1, idlest = -1;
    std::vector<long> busy(kUnits);
    for (int u = 0; u < kUnits; ++u) {
        busy[u] = uses[u][Ordinary] + uses[u][Console] + uses[u][Exchange];
        busyTicks += busy[u];
        if (busy[u] + uses[u][Waiting] == 0) continue;
        if (busiest < 0 || busy[u] > busy[busiest]) busiest = u;
        if (idlest < 0 || busy[u] < busy[idlest]) idlest = u;
    }
    for (int u = 0; u < kUnits; ++u) {
        json waits = json::array();
        long caused = 0;
        for (int v = 0; v < kUnits; ++v) {
            if (waited[u][v] > 0) waits.push_back({{"unit", v}, {"ticks", waited[u][v]}});
            caused += waited[v][u];
        }
        units.push_back({{"unit", u},
                         {"ordinary", uses[u][Ordinary]},
                         {"console", uses[u][Console]},
                         {"exchange", uses[u][Exchange]},
                         {"waiting", uses[u][Waiting]},
                         {"finished", uses[u][Finished]},
                         {"busy_share", Hundredths(double(busy[u]) / double(last))},
                         {"waited_for", waits},
                         {"caused", caused}});
    }
    json links = json::array();
    for (int k = 1; k < kUnits; ++k) {
        links.push_back({{"link", k},
                         {"from_hub", {{"count", count[k][0]}, {"sum", sum[k][0]}}},
                         {"to_hub", {{"count", count[k][1]}, {"sum", sum[k][1]}}}});
    }
    const auto unitOrNull = [](int u) { return u < 0 ? json(nullptr) : json(u); };
    return {{"ticks", last},
            {"busy_ticks", busyTicks},
            {"speedup", Hundredths(double(busyTicks) / double(last))},
            {"busiest", unitOrNull(busiest)},
            {"idlest", unitOrNull(idlest)},
            {"units", units},
            {"links", links},
            {"critical_path", CriticalPath(ticks)}};
}

struct TempFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("zynt_stats_" + std::to_string(::getpid()));
    TempFolder() { std::filesystem::create_directories(path); }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

TEST(ZyntRunStats, GeneratedProgramsAgreeWithATickByTickCount) {
    std::mt19937 rng(20240523);
    TempFolder folder;
    const std::string file = (folder.path / "program.zy").string();
    int deadlocks = 0, errors = 0, finished = 0;
    for (int i = 0; i < 150; ++i) {
        const Program p = RandomProgram(rng);
        SCOPED_TRACE(FileText(p));
        std::ofstream(file, std::ios::binary) << FileText(p);
        const Result r = RunZynt({"--trace", "--stats", file});
        deadlocks += r.status == 4;
        errors += r.status == 2;
        finished += r.status == 0;
        ASSERT_TRUE(r.status == 0 || r.status == 2 || r.status == 4) << r.err;
        std::vector<json> states;
        for (const std::string& line : Lines(r.out)) states.push_back(json::parse(line));
        ASSERT_GE(states.size(), 2u);
        const json stats = states.back()["stats"];
        states.pop_back();  // the final state, after the end-of-run rule
        const json simple = SimpleStats(p, states);
        for (const auto& [key, value] : simple.items()) EXPECT_EQ(stats[key], value) << key;
        EXPECT_EQ(stats.size(), simple.size());
        if (HasFailure()) return;
    }
    // Every kind of ending came up, so each way a run ends was compared.
    EXPECT_GT(deadlocks, 5);
    EXPECT_GT(errors, 5);
    EXPECT_GT(finished, 50);
}

TEST(ZyntRunStats, TextTableFollowsTheScreenLines) {
    const Result r = RunZynt({"--stats", ZYNT_EXAMPLES "/exchange_both_ways.zy"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "42");
    EXPECT_TRUE(lines[1].starts_with("Статистика работы. Тактов ")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("ПУ   команды  пульт  обмен  ожидание  после конца")) << lines[2];
    EXPECT_TRUE(lines[3].starts_with("ПУ0 ")) << lines[3];
    EXPECT_TRUE(lines[4].starts_with("ПУ3 ")) << lines[4];
    EXPECT_TRUE(lines.back().starts_with("Критический путь: ПУ0 такты 1–")) << lines.back();
    // The link table: ПУ0 sent 21 to ПУ3 and got 42 back.
    EXPECT_NE(r.out.find("\n3      1          21     1          42\n"), std::string::npos) << r.out;
}

TEST(ZyntRunStats, JsonGetsTheFiguresAndNothingElseChanges) {
    const std::string file = ZYNT_EXAMPLES "/fan_out.zy";
    const Result plain = RunZynt({"--json", file});
    const Result with = RunZynt({"--json", "--stats", file});
    ASSERT_EQ(with.status, plain.status);
    json state = json::parse(with.out);
    const json stats = state["stats"];
    state.erase("stats");
    EXPECT_EQ(state, json::parse(plain.out));
    EXPECT_EQ(stats["units"][0]["busy_share"], 1.0);
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(stats["links"][k - 1]["from_hub"], json({{"count", 1}, {"sum", 10}}));
        EXPECT_EQ(stats["links"][k - 1]["to_hub"], json({{"count", 1}, {"sum", 11}}));
    }
}

// --- Grading with --stats: who shared the work, beside each case's ticks ---

const std::string kGrading = ZYNT_EXAMPLES "/grading/";

TEST(ZyntRunStats, GradingTextShowsSpeedupAndTheBusiestAndIdlestUnit) {
    const Result r = RunZynt({"--cases", kGrading + "cases.txt", "--stats",
                              kGrading + "student_right.zy", kGrading + "student_wrong.zy"});
    EXPECT_EQ(r.status, 5) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_GE(lines.size(), 3u);
    // ПУ0 does all the work of student_right.zy alone.
    EXPECT_NE(lines[1].find("✓ 30 уск. 1.00 только ПУ0"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("✗ 29 уск. 2.14 ПУ0↑ ПУ1↓"), std::string::npos) << lines[2];
}

TEST(ZyntRunStats, GradingCsvAndJsonGetTheFiguresAsColumnsAndFields) {
    const std::vector<std::string> common{"--cases", kGrading + "cases.txt", "--stats",
                                          kGrading + "student_wrong.zy"};
    std::vector<std::string> csv = common, jsonArgs = common;
    csv.insert(csv.end(), {"--report", "csv"});
    jsonArgs.insert(jsonArgs.end(), {"--report", "json"});
    const std::vector<std::string> rows = Lines(RunZynt(csv).out);
    ASSERT_EQ(rows.size(), 6u);
    // After the first-difference columns, which keep their places.
    EXPECT_EQ(rows[0],
              "file,case,input,passed,expected,got,ticks,reference_ticks,message,"
              "first_wrong_position,first_wrong_tick,reference_right_tick,tick_target,"
              "speedup,busiest,idlest");
    EXPECT_TRUE(rows[1].ends_with(",2.14,0,1")) << rows[1];
    const std::string jsonText = RunZynt(jsonArgs).out;
    const json report = json::parse(jsonText);
    ASSERT_EQ(report.size(), 5u);
    // In the order written: the figures follow the first-difference fields.
    const auto ordered = nlohmann::ordered_json::parse(jsonText);
    std::vector<std::string> keys;
    for (const auto& [key, value] : ordered[0].items()) keys.push_back(key);
    ASSERT_GE(keys.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(keys.end() - 4, keys.end()),
              (std::vector<std::string>{"tick_target", "speedup", "busiest", "idlest"}));
    EXPECT_EQ(report[0]["speedup"], 2.14);
    EXPECT_EQ(report[0]["busiest"], 0);
    EXPECT_EQ(report[0]["idlest"], 1);
    EXPECT_EQ(report[4]["idlest"], 3);  // "мало чисел" ends before ПУ3 gets to work
}

TEST(ZyntRunStats, GradingJunitGetsTheFiguresInEachCasesOutputOnlyWhenAsked) {
    const std::vector<std::string> plain{"--cases", kGrading + "cases.txt", "--report", "junit",
                                         kGrading + "student_wrong.zy",
                                         kGrading + "student_deadlock.zy"};
    std::vector<std::string> withStats = plain;
    withStats.insert(withStats.begin() + 2, "--stats");
    const std::string without = RunZynt(plain).out;
    const std::string with = RunZynt(withStats).out;
    EXPECT_EQ(without.find("работа:"), std::string::npos) << without;
    // Each case that ran gets one line more at the end of its output, and
    // nothing else changes: the XML keeps its elements as without the figures.
    const std::string figures = "\nработа: уск. 2.14 ПУ0↑ ПУ1↓</system-out>";
    ASSERT_NE(with.find(figures), std::string::npos) << with;
    std::string stripped = with;
    for (std::size_t at; (at = stripped.find("\nработа: ")) != std::string::npos;)
        stripped.erase(at, stripped.find("</system-out>", at) - at);
    EXPECT_EQ(stripped, without);
    EXPECT_EQ(std::count(with.begin(), with.end(), '<'), std::count(without.begin(), without.end(), '<'));
}

}  // namespace
