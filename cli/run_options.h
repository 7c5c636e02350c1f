#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zynt {

struct RunOptions {
    std::string file;
    std::optional<std::string> input;  // wins over the file's input-data line
    std::uint64_t maxTicks = 1'000'000;
    bool json = false;
    bool trace = false;
    std::optional<std::string> timeline;  // where to write the run's picture (SVG)
};

enum class Request { Run, Help, Version, BadUsage };

struct ParsedArguments {
    Request request = Request::Run;
    RunOptions options;
    std::string error;  // why the usage is bad
};

// GNU-style long options in any order around one FILE: "--name value" or
// "--name=value"; "--" ends the options.
ParsedArguments ParseArguments(const std::vector<std::string>& args);

std::string UsageLine();
std::string HelpText();

}  // namespace zynt
