#include "loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "controlled_machine.h"
#include "utf8_path.h"

namespace zynt {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBadHeader = "Ошибка в номере ПУ!\nБудет загружено в ПУ0!!!";

struct LoaderFixture : ::testing::Test, ControlledMachine {
    fs::path dir = fs::temp_directory_path() / ("zynt_loader_" + std::to_string(::getpid()));

    LoaderFixture() { fs::create_directories(dir); }
    ~LoaderFixture() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }

    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    LoadResult load(const std::string& bytes) {
        return LoadProgramPath(m, control, write("prog.zy", bytes));
    }
    std::string cell(int u, int address) const {
        return std::string(m.ProgramTable.command(u + 1, address + 1));
    }
    std::vector<std::string> column(int u) const {
        std::vector<std::string> out;
        for (int a = 0; !cell(u, a).empty(); ++a) out.push_back(cell(u, a));
        return out;
    }
};

TEST_F(LoaderFixture, WorkedExampleFile) {
    ASSERT_EQ(LoadProgramPath(m, control, ZYNT_EXAMPLES "/worked_example.zy"), LoadResult::Loaded);
    EXPECT_EQ(column(0), (std::vector<std::string>{"R", "O1", "R", "O2", "I1", "A2", "W"}));
    EXPECT_EQ(column(1), (std::vector<std::string>{"i", "1", "o"}));
    EXPECT_EQ(column(2), column(1));
    for (int u = 3; u < kUnits; ++u) EXPECT_TRUE(column(u).empty());
    EXPECT_EQ(m.ProgramTable.rowCount(), 18);
    EXPECT_EQ(m.InputLine, "3 4");
    EXPECT_EQ(m.FileName, "worked_example.zy");
    EXPECT_EQ(m.PanelVisible,
              (PerUnit<bool>{true, true, true, false, false, false, false, false, false, false}));
    EXPECT_TRUE(m.ErrorText.empty());
    EXPECT_EQ(control.takeFocus(), Button::Start);
    EXPECT_TRUE(ui.boxes.empty());

    control.StartRun();
    clock.advance(200 * 100);
    EXPECT_EQ(m.ScreenLines, std::vector<std::string>{"9"});
}

TEST_F(LoaderFixture, ExamplesRun) {
    const std::pair<const char*, const char*> cases[] = {
        {"exchange_both_ways.zy", "42"}, {"sum_of_inputs.zy", "20"}, {"fan_out.zy", "99"}};
    for (const auto& [file, output] : cases) {
        ASSERT_EQ(LoadProgramPath(m, control, std::string(ZYNT_EXAMPLES) + "/" + file),
                  LoadResult::Loaded)
            << file;
        control.StartRun();
        clock.advance(200 * 1000);
        EXPECT_EQ(m.ScreenLines, std::vector<std::string>{output}) << file;
        EXPECT_TRUE(m.ErrorText.empty()) << file;
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(LoaderFixture, LineEndsAndSpecialBytes) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"1\n2\n", {"1", "2"}},
        {"1\r\n2\r\n", {"1", "2"}},
        {"1\n2", {"1", "2"}},
        {"1\r2\n", {"12"}},             // a lone CR is dropped
        {"1\n2\x1A\n3\n", {"1", "2"}},  // Ctrl-Z ends the file
        {"w\nR \n  \n", {"w", "R ", "  "}},
        {" ;x\n", {" ;x"}},
        {"\xEF\xBB\xBF;c\n", {"\xD0\xBF\xC2\xBB\xD1\x97;c"}},  // no byte-order mark handling
        {"\xCF\xD3\x98\n", {"ПУ\xEF\xBF\xBD"}},                // Windows-1251; 0x98 becomes U+FFFD
        {std::string("1\0002\n", 4), {std::string("1\0002", 3)}},
    };
    for (const auto& [bytes, expected] : cases) {
        ASSERT_EQ(load(bytes), LoadResult::Loaded);
        EXPECT_EQ(column(0), expected) << '"' << bytes << '"';
    }
}

// Names reach the loader in UTF-8; Windows opens them only through wide names.
TEST_F(LoaderFixture, CyrillicFolderAndFileNameWithBlank) {
    const fs::path folder = dir / PathFromUtf8("Программы");
    fs::create_directories(folder);
    const fs::path file = folder / PathFromUtf8("пример 1.zy");
    std::ofstream(file, std::ios::binary) << ">P0\r\nW\r\n";
    ASSERT_EQ(LoadProgramPath(m, control, Utf8FromPath(file)), LoadResult::Loaded)
        << Utf8FromPath(file);
    EXPECT_EQ(m.FileName, "пример 1.zy");
    EXPECT_EQ(column(0), std::vector<std::string>{"W"});

    const std::string missing = Utf8FromPath(folder / PathFromUtf8("нет.zy"));
    EXPECT_EQ(LoadProgramPath(m, control, missing), LoadResult::Unreadable);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Не удаётся прочитать файл \"" + missing + "\".\nФайл не найден.");
}

TEST_F(LoaderFixture, HeadersAndRanges) {
    load(">P3\n1\n>p12\nm0\n2\n>P09\n>P5\nmr\n");
    EXPECT_EQ(column(3), (std::vector<std::string>{"1"}));
    EXPECT_EQ(column(1), (std::vector<std::string>{"m0", "2"}));
    EXPECT_EQ(column(5), (std::vector<std::string>{"mr"}));
    EXPECT_TRUE(column(0).empty());
    for (bool shown : m.PanelVisible)
        EXPECT_TRUE(shown) << "a header without lines still shows its panels";
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(LoaderFixture, InvalidHeadersWarnAndLoadIntoHub) {
    for (const char* header : {">P1 ", ">P 1", ">P10", ">P21", ">P", ">PROG", ">p1x", ">P123"}) {
        ui.boxes.clear();
        load(std::string(">P4\n") + header + "\nW\n");
        EXPECT_EQ(ui.boxes, (std::vector<RecordingUi::Box>{{BoxKind::Warning, kBadHeader}}))
            << header;
        EXPECT_EQ(column(0), std::vector<std::string>{"W"}) << header;
        EXPECT_TRUE(m.PanelVisible[4]);
    }
}

TEST_F(LoaderFixture, RowCounterCarriesOnAfterInvalidHeader) {
    load("1\n2\n>PX\nW\n");
    EXPECT_EQ(column(0), (std::vector<std::string>{"1", "2", "W"}));

    load(">P3\n1\n>P?\n2\n");
    EXPECT_EQ(column(3), (std::vector<std::string>{"1"}));
    EXPECT_EQ(cell(0, 0), "");
    EXPECT_EQ(cell(0, 1), "2");
}

TEST_F(LoaderFixture, TwoBlocksForOneUnit) {
    load(">P1\na\nb\nc\n>P1\nd\n");
    EXPECT_EQ(column(1), (std::vector<std::string>{"d", "b", "c"}));
}

TEST_F(LoaderFixture, InputDataDirective) {
    const std::pair<std::string, std::string> cases[] = {
        {">D\n1 2\n", "1 2"},    {">d\n;c\n", ";c"}, {">D\n>P3\n", ">P3"},
        {">D\n1\n>D\n2\n", "2"}, {"1\n>D", ""},      {"1\n", "kept"},
    };
    for (const auto& [bytes, input] : cases) {
        m.InputLine = "kept";
        load(bytes);
        EXPECT_EQ(m.InputLine, input) << bytes;
    }
}

TEST_F(LoaderFixture, RowsGrowAndStay) {
    std::string sixteen;
    for (int i = 0; i < 16; ++i) sixteen += "1\n";
    load(sixteen);
    EXPECT_EQ(m.ProgramTable.rowCount(), 18);
    load(sixteen + "2\n");
    EXPECT_EQ(m.ProgramTable.rowCount(), 19);
    EXPECT_EQ(m.ProgramTable.cell(0, 18), " 17");
    load("1\n");
    EXPECT_EQ(m.ProgramTable.rowCount(), 19) << "rows are never removed";
    EXPECT_EQ(cell(0, 16), "");
    EXPECT_EQ(m.ProgramTable.cell(0, 18), " 17");
    EXPECT_EQ(m.ProgramTable.cell(0, 17), "  16");
}

TEST_F(LoaderFixture, EmptyFileEmptiesTableAndHidesPanels) {
    load(">P5\n1\n");
    load("; nothing\n");
    EXPECT_TRUE(column(5).empty());
    EXPECT_EQ(m.PanelVisible,
              (PerUnit<bool>{true, false, false, false, false, false, false, false, false, false}));
    EXPECT_EQ(control.takeFocus(), Button::Start);
}

TEST_F(LoaderFixture, TranslationErrorAfterLoadKeepsFocusAndDisablesNext) {
    control.StopRun();
    control.takeFocus();
    load("abc\n");
    EXPECT_FALSE(m.ErrorText.empty());
    EXPECT_EQ(control.takeFocus(), std::nullopt);
    EXPECT_FALSE(control.buttons().next);
    EXPECT_TRUE(control.buttons().start);
}

// A path given without the dialog loads as if it had been chosen there.
TEST_F(LoaderFixture, PathLoadsAsTheDialogWould) {
    control.StopRun();
    control.takeFocus();
    const std::string path = write("given.zy", ">D\n8\n>P4\n1\n");
    EXPECT_EQ(LoadProgramPath(m, control, path), LoadResult::Loaded);
    EXPECT_EQ(column(4), std::vector<std::string>{"1"});
    EXPECT_EQ(m.FileName, "given.zy");
    EXPECT_EQ(m.InputLine, "8");
    EXPECT_TRUE(m.PanelVisible[4]);
    EXPECT_FALSE(control.buttons().next);
    EXPECT_EQ(control.takeFocus(), Button::Start);

    EXPECT_EQ(LoadProgramPath(m, control, (dir / "missing.zy").string()), LoadResult::Unreadable);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(m.FileName, "given.zy");
}

// A file that cannot be read leaves the loaded program, names and input line alone.
struct UnreadableFile : LoaderFixture {
    std::string errorBefore;

    void SetUp() override {
        load(">D\n7\n>P2\n1\n2\nbad\n");
        control.StopRun();
        control.takeFocus();
        errorBefore = m.ErrorText;
        ASSERT_FALSE(errorBefore.empty());
    }

    void expectRefused(const std::string& path, const std::string& reason) {
        SCOPED_TRACE(path);
        ui.boxes.clear();
        EXPECT_EQ(LoadProgramPath(m, control, path), LoadResult::Unreadable);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].kind, BoxKind::Error);
        EXPECT_EQ(ui.boxes[0].text, "Не удаётся прочитать файл \"" + path + "\".\n" + reason);
        EXPECT_EQ(column(2), (std::vector<std::string>{"1", "2", "bad"}));
        EXPECT_EQ(m.FileName, "prog.zy");
        EXPECT_EQ(m.InputLine, "7");
        EXPECT_EQ(m.ErrorText, errorBefore);
        EXPECT_TRUE(m.PanelVisible[2]);
        EXPECT_FALSE(m.PanelVisible[1]);
        EXPECT_TRUE(control.buttons().next) << "Дальше keeps its state";
        EXPECT_EQ(control.takeFocus(), std::nullopt);
    }
};

TEST_F(UnreadableFile, MissingFileOrFolder) {
    expectRefused((dir / "missing.zy").string(), "Файл не найден.");
    expectRefused(dir.string(), "Это папка, а не файл.");
}

TEST_F(UnreadableFile, NoReadPermission) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no read permission that chmod could take away";
#else
    if (::geteuid() != 0) {
        const std::string locked = write("locked.zy", "1\n");
        ::chmod(locked.c_str(), 0);
        expectRefused(locked, "Нет доступа к файлу.");
    } else if (fs::exists("/proc/sys/vm/drop_caches")) {
        expectRefused("/proc/sys/vm/drop_caches",
                      "Нет доступа к файлу.");  // write-only even for root
    } else {
        ADD_FAILURE() << "the no-permission case could not be set up here";
    }
#endif
}

}  // namespace
}  // namespace zynt
