#pragma once

#include <string>
#include <string_view>

#include "program_link.h"

namespace zynt {

// What a program link gives back, unpacked: the program file's bytes and
// the task's name, or the error of a broken link. For the desktop, which has
// no browser to unpack raw deflate; the page unpacks with its own.
struct LinkedProgram {
    bool found = false;
    std::string bytes;
    std::string task;
    std::string error;
};
LinkedProgram ProgramFromLink(std::string_view address);

}  // namespace zynt
