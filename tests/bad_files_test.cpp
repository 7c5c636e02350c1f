#include <gtest/gtest.h>
#include <unistd.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "controlled_machine.h"
#include "loader.h"
#include "translate.h"

namespace zynt {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr double kSlowdown = 10;  // sanitizer builds run the same code several times slower
#elif defined(_WIN32)
constexpr double kSlowdown = 2;  // under Wine the large loads take about a third longer
#else
constexpr double kSlowdown = 1;
#endif
// A large load is linear: under a second on a quiet machine, two on a busy
// one. Only a load that copies the rest of the line per token would take minutes.
constexpr double kLargeLoadSeconds = 8;

// Everything a load must leave alone: what the last run left in the units,
// the counters and the console.
struct RunState {
    PerUnit<Word> pc, acc, mem, ticks, commands;
    PerLink<Word> inReg, outReg;
    Word inReg0, outReg0, clockCount;
    std::vector<std::string> screen;
    std::string rest;
    bool operator==(const RunState&) const = default;

    explicit RunState(const Machine& m)
        : pc(m.PC),
          acc(m.Acc),
          mem(m.Mem),
          ticks(m.TickCount),
          commands(m.CommandCount),
          inReg(m.InReg),
          outReg(m.OutReg),
          inReg0(m.InReg0),
          outReg0(m.OutReg0),
          clockCount(m.ClockCount),
          screen(m.ScreenLines),
          rest(m.InputRest.text()) {}
};

struct BadFilesTest : ::testing::Test, ControlledMachine {
    fs::path dir = fs::temp_directory_path() / ("zynt_bad_files_" + std::to_string(::getpid()));

    BadFilesTest() { fs::create_directories(dir); }
    ~BadFilesTest() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }

    // A finished run of a good program, so that registers and console hold something.
    void runGoodProgram() {
        const std::string good = write("good.zy", ">D\n5 6\n>P0\nR\nO1\nR+\nA1\nW\n>P1\nI\n2\nO\n");
        ASSERT_EQ(LoadProgramPath(m, control, good), LoadResult::Loaded);
        control.StartRun();
        clock.advance(200 * 100);
        ASSERT_EQ(m.ScreenLines, std::vector<std::string>{"21"});
        ui.boxes.clear();
        control.takeFocus();
    }

    // Loads the file and returns the seconds the whole "Загрузить" took.
    double timedLoad(const std::string& path, LoadResult expected) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(LoadProgramPath(m, control, path), expected);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        return took.count();
    }

    bool tableEmpty() const {
        for (int row = 1; row < m.ProgramTable.rowCount(); ++row) {
            for (int column = 1; column < ProgramTable::kColumns; ++column) {
                if (!m.ProgramTable.command(column, row).empty()) return false;
            }
        }
        return true;
    }
};

TEST_F(BadFilesTest, FileThatVanishesAfterTheDialogChangesNothing) {
    runGoodProgram();
    const RunState before(m);
    const auto codeBefore = m.Code;
    // The file is gone by the time the loader opens it.
    const std::string gone = write("gone.zy", "1\n2\n");
    fs::remove(gone);

    EXPECT_EQ(LoadProgramPath(m, control, gone), LoadResult::Unreadable);
    EXPECT_FALSE(fs::exists(gone));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(ui.boxes[0].text, "Не удаётся прочитать файл \"" + gone + "\".\nФайл не найден.");
    EXPECT_EQ(RunState(m), before);
    EXPECT_EQ(m.Code, codeBefore);
    EXPECT_EQ(m.FileName, "good.zy");
    EXPECT_EQ(m.ProgramTable.command(1, 1), "R");
    EXPECT_EQ(m.InputLine, "5 6");
    EXPECT_TRUE(m.ErrorText.empty());
    EXPECT_EQ(control.takeFocus(), std::nullopt);
}

#if defined(_WIN32)
TEST_F(BadFilesTest, FileTooBigForMemoryIsRefusedAndChangesNothing) {
    GTEST_SKIP() << "needs a limit on the address space (RLIMIT_AS), which Windows lacks";
}
#elif !defined(__SANITIZE_ADDRESS__)  // the sanitizers hold more address space than any such limit
// Room for what the process holds now and 256 MB more.
rlim_t AddressSpaceWithRoom() {
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{256} << 20);
}

TEST_F(BadFilesTest, FileTooBigForMemoryIsRefusedAndChangesNothing) {
    runGoodProgram();
    const RunState before(m);
    const std::string path = write("huge.zy", "");
    fs::resize_file(path, std::uintmax_t{8} << 30);  // sparse: it takes no disk space
    EXPECT_EXIT(
        {
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = AddressSpaceWithRoom();
            setrlimit(RLIMIT_AS, &limit);
            const bool refused = LoadProgramPath(m, control, path) == LoadResult::Unreadable &&
                                 ui.boxes.size() == 1 &&
                                 ui.boxes[0].text == "Не удаётся прочитать файл \"" + path +
                                                         "\".\nФайл не помещается в память." &&
                                 RunState(m) == before && m.FileName == "good.zy" &&
                                 m.ProgramTable.command(1, 1) == "R";
            std::exit(refused ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
#endif

TEST_F(BadFilesTest, BinaryGarbageWithNulBytesLoadsAndIsRejected) {
    runGoodProgram();
    const RunState before(m);
    std::mt19937 random(7);
    std::string garbage(1 << 20, '\0');
    for (std::size_t i = 0; i < garbage.size(); i += 3) garbage[i] = static_cast<char>(random());
    const std::string nulLine("\0\0\0\n\0\n", 6);
    const std::string head = "Ошибка в программе:\nслишком длинная команда\nПУ0, строка ";
    const std::pair<std::string, std::string> cases[] = {
        {garbage, ""},
        {nulLine, head + "0: ···"},
        {"1\n" + nulLine, head + "1: ···"},
    };

    for (const auto& [bytes, lastBox] : cases) {
        ui.boxes.clear();
        const double seconds = timedLoad(write("garbage.bin", bytes), LoadResult::Loaded);
        EXPECT_LT(seconds, kLargeLoadSeconds * kSlowdown);
        EXPECT_EQ(m.FileName, "garbage.bin");
        ASSERT_FALSE(ui.boxes.empty());
        for (std::size_t i = 0; i + 1 < ui.boxes.size(); ++i) {
            EXPECT_EQ(ui.boxes[i].kind, BoxKind::Warning) << "only warnings before the error";
        }
        EXPECT_EQ(ui.boxes.back().kind, BoxKind::Error);
        EXPECT_FALSE(m.ErrorText.empty());
        EXPECT_TRUE(ui.boxes.back().text.starts_with("Ошибка в программе:\n" + m.ErrorText + "\n"));
        if (!lastBox.empty()) {
            EXPECT_EQ(ui.boxes.back().text, lastBox);
        }
        EXPECT_EQ(RunState(m), before);
    }
}

TEST_F(BadFilesTest, LineOfHundredMegabytesIsRefusedByTranslation) {
    runGoodProgram();
    const RunState before(m);
    const std::string line(100 << 20, 'R');
    const std::string path = write("long.zy", ">D\n1 2\n" + line + "\nW\n");

    const double seconds = timedLoad(path, LoadResult::Loaded);
    std::cout << "100 MB line: loaded and translated in " << seconds << " s\n";
    EXPECT_LT(seconds, kLargeLoadSeconds * kSlowdown);
    EXPECT_EQ(m.ErrorText, "слишком длинная команда");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].kind, BoxKind::Error);
    const std::string head = "Ошибка в программе:\nслишком длинная команда\nПУ0, строка 0: ";
    EXPECT_EQ(ui.boxes[0].text, head + std::string(kMostQuotedChars, 'R') + "…");
    EXPECT_EQ(m.ProgramTable.command(1, 1).size(), line.size());
    EXPECT_EQ(m.ProgramTable.command(1, 2), "W");
    EXPECT_EQ(m.ProgramTable.selectedColumn(), 1);
    EXPECT_EQ(m.ProgramTable.selectedRow(), 1);
    EXPECT_EQ(m.InputLine, "1 2");
    EXPECT_EQ(RunState(m), before);
    EXPECT_EQ(control.takeFocus(), std::nullopt);
}

TEST_F(BadFilesTest, TenMillionEmptyLinesLoadQuicklyAndAddNoRow) {
    runGoodProgram();
    const RunState before(m);
    const int rows = m.ProgramTable.rowCount();
    for (const char* end : {"\n", "\r\n"}) {
        SCOPED_TRACE(end[0] == '\n' ? "LF" : "CR LF");
        std::string bytes;
        bytes.reserve(10'000'000 * 2);
        for (int i = 0; i < 10'000'000; ++i) bytes += end;

        const double seconds = timedLoad(write("empty.zy", bytes), LoadResult::Loaded);
        std::cout << "10 million empty lines: " << seconds << " s\n";
        EXPECT_LT(seconds, kLargeLoadSeconds * kSlowdown);
        EXPECT_EQ(m.ProgramTable.rowCount(), rows);
        EXPECT_TRUE(tableEmpty());
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_TRUE(m.ErrorText.empty());
        EXPECT_EQ(m.InputLine, "5 6");
        EXPECT_EQ(control.takeFocus(), Button::Start);
        EXPECT_EQ(RunState(m), before);
    }
}

}  // namespace
}  // namespace zynt
