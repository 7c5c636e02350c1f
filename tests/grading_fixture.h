#pragma once

// What the tests of zynt-run's grading share: the graded example's files,
// reading a file whole, and a folder of its own for the files a test writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace grading_fixture {

namespace fs = std::filesystem;

inline const std::string kGrading = ZYNT_EXAMPLES "/grading";
inline const std::string kCases = kGrading + "/cases.txt";
inline const std::string kReference = kGrading + "/reference.zy";
inline const std::string kRight = kGrading + "/student_right.zy";
inline const std::string kWrong = kGrading + "/student_wrong.zy";
inline const std::string kDeadlock = kGrading + "/student_deadlock.zy";

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A folder named after the process and the test, removed afterwards.
class FilesFolder : public testing::Test {
protected:
    explicit FilesFolder(const std::string& prefix)
        : dir(fs::temp_directory_path() /
              (prefix + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::create_directories(dir);
    }
    ~FilesFolder() override { fs::remove_all(dir); }

    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }

    fs::path dir;
};

}  // namespace grading_fixture
