#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "fake_clock.h"
#include "recording_ui.h"
#include "workspace.h"

namespace zynt {
namespace {

namespace fs = std::filesystem;

// Ten commands for ПУ0, then the end: a run of ten ticks.
const std::string kTenTicks = ">P0\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n";
// ПУ0 waits for ПУ1, which ends first: still from the second tick on.
const std::string kStill = ">P0\n1\nI1\nW\n>P1\n1\n2\n";

// A workspace on simulated time, as a face wires it.
struct Desk {
    RecordingUi ui;
    FakeClock clock;
    Workspace work{ui, clock};

    Desk() {
        clock.onTick = [this] { work.control().takeTick(); };
    }
    void load(const std::string& bytes) {
        ASSERT_TRUE(work.loadBytes(LoadSource::Button, bytes, "prog.zy"));
    }
    void run(RunMode mode, long ms) {
        work.control().setRunMode(mode);
        work.control().StartRun();
        clock.advance(ms);
    }
};

struct RunState {
    const char* name;
    std::function<void(Desk&)> reach;
    bool autoRun;     // the clock runs by itself
    bool inProgress;  // a run could still go on
};

struct WorkspaceTest : ::testing::Test, Desk {};

const RunState kStates[] = {
    {"before a run", [](Desk& f) { f.load(kTenTicks); }, false, false},
    {"auto run",
     [](Desk& f) {
         f.load(kTenTicks);
         f.run(RunMode::Auto, 600);
     },
     true, true},
    {"step mode between ticks",
     [](Desk& f) {
         f.load(kTenTicks);
         f.run(RunMode::Step, 200);
     },
     false, true},
    {"paused at a still tick",
     [](Desk& f) {
         f.load(kStill);
         f.run(RunMode::Auto, 2000);
     },
     false, true},
    {"stopped",
     [](Desk& f) {
         f.load(kTenTicks);
         f.run(RunMode::Auto, 600);
         f.work.control().StopRun();
     },
     false, true},
    {"ended",
     [](Desk& f) {
         f.load(kTenTicks);
         f.run(RunMode::Auto, 5000);
     },
     false, false},
};

constexpr LoadSource kByHand[] = {LoadSource::Button, LoadSource::Drop, LoadSource::Reload,
                                  LoadSource::Example, LoadSource::Editor};

// Every way a file comes by follows "Загрузить"; a file changed on disk
// waits while the run could still go on.
TEST_F(WorkspaceTest, EveryLoadSourceInEveryRunStateFollowsOneRule) {
    for (const RunState& state : kStates) {
        SCOPED_TRACE(state.name);
        for (const LoadSource source : kByHand) {
            Desk f;
            state.reach(f);
            const std::string before = f.work.machine().FileName;
            EXPECT_EQ(f.work.mayLoad(source),
                      state.autoRun ? LoadAnswer::Refuse : LoadAnswer::Load);
            const bool loaded = f.work.loadBytes(source, ">P0\nR\n", "other.zy");
            EXPECT_EQ(loaded, !state.autoRun);
            EXPECT_EQ(f.work.machine().FileName, loaded ? "other.zy" : before);
        }
        Desk f;
        state.reach(f);
        ASSERT_EQ(f.work.control().timer().enabled(), state.autoRun);
        EXPECT_EQ(f.work.mayLoad(LoadSource::Watcher),
                  state.inProgress ? LoadAnswer::MarkChanged : LoadAnswer::Load);
    }
}

TEST_F(WorkspaceTest, ARefusedLoadLeavesTheRunGoing) {
    load(kTenTicks);
    run(RunMode::Auto, 600);
    const Tick at = work.control().record().lastTick();
    EXPECT_FALSE(work.loadBytes(LoadSource::Example, kStill, "other.zy"));
    clock.advance(5000);
    EXPECT_EQ(work.machine().FileName, "prog.zy");
    EXPECT_GT(work.control().record().lastTick(), at);
    EXPECT_TRUE(work.control().recordReplayable());
    EXPECT_TRUE(ui.boxes.empty());
}

struct FileOnDisk : WorkspaceTest {
    fs::path dir = fs::temp_directory_path() / ("zynt_workspace_" + std::to_string(getpid()));
    FileOnDisk() { fs::create_directories(dir); }
    ~FileOnDisk() override { fs::remove_all(dir); }
    std::string write(const char* name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
};

// F5 and the watch follow the file read last, or the one the machine's text
// was saved as; a change during a run is only marked until the file loads.
TEST_F(FileOnDisk, TheLoadedFileIsTheLastReadOrSavedAs) {
    const std::string first = write("first.zy", kTenTicks);
    ASSERT_TRUE(work.loadPath(LoadSource::Button, first));
    EXPECT_EQ(work.filePath(), first);
    EXPECT_FALSE(work.loadPath(LoadSource::Drop, (dir / "missing.zy").string()));
    EXPECT_EQ(work.filePath(), first);

    ASSERT_TRUE(work.loadBytes(LoadSource::Editor, ">P0\nR\n", "новая программа.zy"));
    EXPECT_EQ(work.filePath(), first);
    const std::string saved = write("x1.zy", ">P0\nR\n");
    work.savedAs(saved);
    EXPECT_EQ(work.filePath(), saved);
    EXPECT_EQ(work.machine().FileName, "x1.zy");

    run(RunMode::Auto, 0);
    EXPECT_EQ(work.fileChangedOnDisk(), LoadAnswer::MarkChanged);
    EXPECT_TRUE(work.fileChanged());
    work.control().StopRun();
    EXPECT_EQ(work.fileChangedOnDisk(), LoadAnswer::MarkChanged);
    ASSERT_TRUE(work.loadPath(LoadSource::Reload, work.filePath()));
    EXPECT_FALSE(work.fileChanged());
    EXPECT_EQ(work.fileChangedOnDisk(), LoadAnswer::Load);
}

}  // namespace
}  // namespace zynt
