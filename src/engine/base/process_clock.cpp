#include "engine/base/process_clock.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace Mitosa {
namespace {

using Clock = std::chrono::steady_clock;

/// The start time of the process, in seconds since the system booted: field 22 of its stat line, counted after the
/// name in parentheses, which may itself hold spaces.
std::optional<double> StartAfterBoot() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    const std::size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(nameEnd + 1));
    constexpr int kFieldsBeforeStart = 19;
    std::string skipped;
    for (int i = 0; i < kFieldsBeforeStart && fields >> skipped; ++i) {
    }
    unsigned long long ticks = 0;
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    if (!(fields >> ticks) || ticksPerSecond <= 0) return std::nullopt;
    return static_cast<double>(ticks) / static_cast<double>(ticksPerSecond);
}

/// Seconds since the system booted, on the same clock as the start time.
std::optional<double> Uptime() {
    std::ifstream file("/proc/uptime");
    double seconds = 0;
    if (!(file >> seconds)) return std::nullopt;
    return seconds;
}

}  // namespace

double SecondsSinceProcessStart() {
    static const Clock::time_point firstAsked = Clock::now();
    static const std::optional<double> startedBefore = []() -> std::optional<double> {
        const std::optional<double> start = StartAfterBoot();
        const std::optional<double> now = Uptime();
        if (!start || !now || *now < *start) return std::nullopt;
        return *now - *start;
    }();
    const double sinceAsked = std::chrono::duration<double>(Clock::now() - firstAsked).count();
    return startedBefore ? *startedBefore + sinceAsked : sinceAsked;
}

}  // namespace Mitosa
