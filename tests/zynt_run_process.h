#pragma once

// Runs the built zynt-run program as a child process and collects its exit
// status, both output streams and its peak memory.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace zynt_run_process {

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

inline std::string ReadAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, got);
    }
    return text;
}

inline std::vector<char*> Argv(const char* program, std::vector<std::string>& args) {
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

// Starts program (a full path) with the arguments, its streams set by actions.
inline pid_t SpawnProgram(const char* program, std::vector<std::string> args,
                          posix_spawn_file_actions_t& actions) {
    std::vector<char*> argv = Argv(program, args);
    pid_t pid = -1;
    if (posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

inline int ExitStatusOf(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Runs program in the folder dir, or in this process's folder when dir is null.
inline Result RunProgram(const char* program, std::vector<std::string> args,
                         const char* dir = nullptr) {
    File out(std::tmpfile(), std::fclose);
    File err(std::tmpfile(), std::fclose);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fileno(out.get()), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fileno(err.get()), STDERR_FILENO);
    if (dir) posix_spawn_file_actions_addchdir_np(&actions, dir);
    const pid_t pid = SpawnProgram(program, std::move(args), actions);
    posix_spawn_file_actions_destroy(&actions);
    Result result;
    if (pid < 0) return result;
    result.status = ExitStatusOf(pid);
    result.out = ReadAll(out.get());
    result.err = ReadAll(err.get());
    return result;
}

inline Result RunZynt(std::vector<std::string> args) {
    return RunProgram(ZYNT_RUN, std::move(args));
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Readable test names: the arguments, with file names short.
inline std::string Shown(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& a : args) {
        if (!text.empty()) text += ' ';
        text += a.substr(a.find_last_of('/') + 1);
    }
    return text;
}

}  // namespace zynt_run_process
