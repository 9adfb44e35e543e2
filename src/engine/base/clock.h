#pragma once

#include <chrono>

namespace Mitosa {

/// The engine's source of time: the machine's clocks, or a virtual one that moves only with the frames.
class Clock {
public:
    using WallTime = std::chrono::sys_time<std::chrono::microseconds>;

    /// Seconds since the engine started. On the real clock it also moves between frames.
    static double Uptime();

    /// The calendar time. With no engine on this thread it is the machine's.
    static WallTime Wall();

    void MakeVirtual() { _virtual = true; }
    void Advance(double seconds) { _virtualUptime += seconds; }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
    std::chrono::system_clock::time_point _wallStart = std::chrono::system_clock::now();
    bool _virtual = false;
    double _virtualUptime = 0;
};

}  // namespace Mitosa
