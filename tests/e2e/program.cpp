/*
 * Runs a program as a child process and gathers its standard output and error, through one pipe,
 * into a single growing text. Reading happens inside the waiting calls and Finish, so between them
 * the child's output stays in the pipe. A test waits for text, may send a signal, then calls
 * Finish for the exit code; a child never finished is killed by the destructor.
 */
#include "e2e/program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

extern char** environ;

namespace Mitosa::Testing {
namespace {

bool Replaced(std::string_view entry) {
    // The equals sign is part of each name, so "HOME=" does not also match a longer name such as
    // "HOMEPAGE=".
    for (const std::string_view name :
         {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "HOME=", "XDG_DATA_HOME="}) {
        if (entry.starts_with(name)) return true;
    }
    return false;
}

}  // namespace

Program::Program(const std::filesystem::path& program, std::vector<std::string> arguments,
                 const std::filesystem::path& home, std::vector<std::string> extra) {
    std::vector<std::string> environment{"HOME=" + home.string(), "XDG_DATA_HOME=" + (home / "data").string()};
    for (char** variable = environ; *variable; ++variable) {
        if (!Replaced(*variable)) environment.emplace_back(*variable);
    }
    // Added after the filter, so a caller can still pass a display variable that was dropped from
    // the inherited ones.
    environment.insert(environment.end(), extra.begin(), extra.end());
    arguments.insert(arguments.begin(), program.string());
    std::vector<char*> argv, envp;
    // Pointers are collected once both lists are complete: growing a vector moves its strings and
    // would leave earlier pointers dangling.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    for (std::string& entry : environment) envp.push_back(entry.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    int pipe[2];
    // Close-on-exec keeps both ends out of other children; the copies made by dup2 stay open. End
    // of file arrives only when no write end is left, which is also why the parent closes its own.
    EXPECT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    EXPECT_EQ(posix_spawnp(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0) << argv[0];
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    _output = pipe[0];
}

Program::~Program() {
    // Finish sets the pid to -1, and kill with -1 would signal every process the user may signal.
    if (_pid > 0) {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
    }
    ::close(_output);
}

bool Program::WaitFor(std::string_view text) {
    return WaitUntil([text](const std::string& written) { return written.find(text) != std::string::npos; });
}

// Tests the text gathered so far before reading, so output that arrived earlier counts. False
// means the deadline passed or the output ended first.
bool Program::WaitUntil(const std::function<bool(const std::string&)>& done) {
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    while (!done(_written)) {
        if (!ReadSome(end)) return false;
    }
    return true;
}

int Program::Finish() {
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    // Draining before waitpid keeps the child from blocking on a full pipe and never exiting.
    while (ReadSome(end)) {
    }
    int status = 0;
    ::waitpid(_pid, &status, 0);
    _pid = -1;
    // A child ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Program::Signal(int signal) const {
    ::kill(_pid, signal);
}

bool Program::ReadSome(std::chrono::steady_clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd readable{_output, POLLIN, 0};
    // A negative timeout would make poll wait forever, so an expired deadline returns first. Less
    // than a millisecond left rounds to 0 and counts as expired.
    if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[4096];
    const ssize_t got = ::read(_output, buffer, sizeof buffer);
    if (got <= 0) return false;
    _written.append(buffer, static_cast<std::size_t>(got));
    return true;
}

}  // namespace Mitosa::Testing
