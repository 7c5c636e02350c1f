#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zynt {

// The arguments after the program's name, in UTF-8 whatever the system
// hands them over in.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

class ConsoleStreams;

// While it lives, what std::cout and std::cerr write in UTF-8 shows as text
// on a console. A Windows console reads bytes in its own code page, so there
// the text goes to it as UTF-16; output redirected to a file or pipe stays
// UTF-8 bytes.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    std::unique_ptr<ConsoleStreams> m_streams;  // empty where nothing is rerouted
};

}  // namespace zynt
