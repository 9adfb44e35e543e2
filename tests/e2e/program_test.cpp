// Runs the mitosa program with no display, as a script or a user without a desktop would.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/desktop/png_file.h"
#include "support/files.h"

extern char** environ;

namespace Mitosa {
namespace {

constexpr std::chrono::seconds kDeadline{60};

/// A running program whose standard error is read line by line.
class Program {
public:
    Program(const std::filesystem::path& program, std::vector<std::string> arguments,
            const std::filesystem::path& home) {
        std::vector<std::string> environment{"HOME=" + home.string(), "XDG_DATA_HOME=" + (home / "data").string()};
        for (char** variable = environ; *variable; ++variable) {
            const std::string_view entry(*variable);
            if (!entry.starts_with("DISPLAY=") && !entry.starts_with("WAYLAND_DISPLAY=") &&
                !entry.starts_with("SDL_VIDEODRIVER=") && !entry.starts_with("HOME=") &&
                !entry.starts_with("XDG_DATA_HOME=")) {
                environment.emplace_back(entry);
            }
        }
        arguments.insert(arguments.begin(), program.string());
        std::vector<char*> argv, envp;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        for (std::string& entry : environment) envp.push_back(entry.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);

        int pipe[2];
        EXPECT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        EXPECT_EQ(posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        _output = pipe[0];
    }

    ~Program() {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
        ::close(_output);
    }

    /// Reads until `text` has been written, the program ends, or the deadline passes.
    bool WaitFor(std::string_view text) {
        const auto end = std::chrono::steady_clock::now() + kDeadline;
        while (_written.find(text) == std::string::npos) {
            if (!ReadSome(end)) return false;
        }
        return true;
    }

    /// Waits for the end and gives the exit code (-1 for a program ended by a signal).
    int Finish() {
        const auto end = std::chrono::steady_clock::now() + kDeadline;
        while (ReadSome(end)) {
        }
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void Signal(int signal) const { ::kill(_pid, signal); }
    const std::string& Written() const { return _written; }

private:
    /// False once the program has closed its output or the deadline has passed.
    bool ReadSome(std::chrono::steady_clock::time_point end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd readable{_output, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0) return false;
        char buffer[4096];
        const ssize_t got = ::read(_output, buffer, sizeof buffer);
        if (got <= 0) return false;
        _written.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    pid_t _pid = -1;
    int _output = -1;
    std::string _written;
};

class ProgramTest : public testing::Test {
protected:
    Testing::TempFolder _home;
};

TEST_F(ProgramTest, AnswersItsOptionsAndRefusesWhatItCannotDo) {
    const struct {
        std::vector<std::string> Arguments;
        int ExitCode;
        const char* Says;
    } cases[] = {
        {{"--help"}, 0, "--quit-after"},
        {{"--version"}, 0, "mitosa 1.0.0"},
        {{"--bogus"}, 2, "not expected: --bogus"},
        {{"--size", "0x5"}, 2, "WIDTHxHEIGHT"},
        {{"--size", "wide"}, 2, "WIDTHxHEIGHT"},
        {{"--quit-after", "-1"}, 2, "--quit-after"},
        {{"--headless", "--screenshot", "shot.png"}, 2, "excludes"},
        {{"--quit-after", "1"}, 2, "no display to open a window on"},
    };
    for (const auto& [arguments, exitCode, says] : cases) {
        Program program(MITOSA_PROGRAM, arguments, _home.Path());
        EXPECT_EQ(program.Finish(), exitCode) << arguments.front();
        EXPECT_NE(program.Written().find(says), std::string::npos) << arguments.front() << ": " << program.Written();
    }
}

TEST_F(ProgramTest, SavesTheLastFrameWithNoDisplay) {
    const std::filesystem::path shot = _home.Path() / "shot.png";
    Program program(MITOSA_PROGRAM, {"--screenshot", shot.string(), "--quit-after", "0.2", "--size", "640x360"},
                    _home.Path());
    ASSERT_EQ(program.Finish(), 0) << program.Written();

    std::string error;
    const std::optional<Image> image = LoadPng(shot, error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->Width, 640);
    ASSERT_EQ(image->Height, 360);
    const std::uint8_t* corner = image->Row(0);
    EXPECT_EQ((std::array<int, 3>{corner[0], corner[1], corner[2]}), (std::array<int, 3>{0x0B, 0x1E, 0x2A}))
        << "the background is ink";
    // The large green cell of the first picture is centred 4.2 units left of and 1 unit above the middle.
    const std::uint8_t* cell = image->Row(150) + 194 * 4;
    EXPECT_GT(cell[1], cell[0] + 40);
    EXPECT_GT(cell[1], cell[2] + 40);
}

TEST_F(ProgramTest, RunsHeadlessUntilTermination) {
    const std::filesystem::path data = _home.Path() / "saved" / "here";
    Program program(MITOSA_PROGRAM, {"--headless", "--data-dir", data.string()}, _home.Path());
    ASSERT_TRUE(program.WaitFor("Running at 1280x720 pixels, headless")) << program.Written();
    EXPECT_TRUE(std::filesystem::is_directory(data));
    program.Signal(SIGTERM);
    EXPECT_EQ(program.Finish(), 0) << program.Written();
    EXPECT_NE(program.Written().find("Quitting"), std::string::npos);
}

TEST_F(ProgramTest, SaysSoWhenItsAssetsAreMissing) {
    const std::filesystem::path copy = _home.Path() / "bin" / "mitosa";
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(MITOSA_PROGRAM, copy);
    Program program(copy, {"--headless", "--quit-after", "0"}, _home.Path());
    EXPECT_EQ(program.Finish(), 2);
    EXPECT_NE(program.Written().find("The assets are missing"), std::string::npos) << program.Written();
}

}  // namespace
}  // namespace Mitosa
