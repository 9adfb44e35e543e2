// Runs a program as a user would, reading what it writes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Mitosa::Testing {

/// A started program whose standard output and error are read together. Its environment is the test's, without a
/// display and with `home` as the user's home and data folder, plus `extra` ("NAME=value"). It is killed if it
/// still runs when this ends.
class Program {
public:
    static constexpr std::chrono::seconds kDeadline{60};

    Program(const std::filesystem::path& program, std::vector<std::string> arguments, const std::filesystem::path& home,
            std::vector<std::string> extra = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// Reads until `text` has been written, the program ends, or the deadline passes.
    bool WaitFor(std::string_view text);
    /// Reads until `done` holds for all that was written, the program ends, or the deadline passes.
    bool WaitUntil(const std::function<bool(const std::string&)>& done);
    /// Waits for the end and gives the exit code (-1 for a program ended by a signal).
    int Finish();
    void Signal(int signal) const;
    const std::string& Written() const { return _written; }

private:
    /// False once the program has closed its output or the deadline has passed.
    bool ReadSome(std::chrono::steady_clock::time_point end);

    pid_t _pid = -1;
    int _output = -1;
    std::string _written;
};

}  // namespace Mitosa::Testing
