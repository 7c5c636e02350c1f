#pragma once

namespace zynt {

// What zynt-run tells the shell; 64, 66 and 73 follow the BSD sysexits numbers
// that scripts already know.
enum class ExitStatus {
    Finished = 0,
    TranslationError = 1,
    RunError = 2,
    TickLimit = 3,
    Deadlock = 4,
    CaseFailed = 5,  // grading: some file failed some case
    BadUsage = 64,
    Unreadable = 66,
    CannotWrite = 73,  // the report or the timeline picture could not be written
};

inline int ToInt(ExitStatus status) {
    return static_cast<int>(status);
}

}  // namespace zynt
