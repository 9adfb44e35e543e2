// Keeps frames to a target rate where the display does not.
#pragma once

namespace Mitosa {

/// Paces frames to a rate: each frame is due one period after the last was due. A frame that runs late is not
/// made up for by a burst: more than a period behind, the schedule starts again from now. Swapping buffers does
/// not wait under a virtual display or offscreen, so the desktop loop always paces itself with this.
class FrameLimiter {
public:
    static constexpr int kDefaultRate = 60;

    /// `framesPerSecond` of 0 or less means the default.
    explicit FrameLimiter(int framesPerSecond = kDefaultRate) { SetRate(framesPerSecond); }

    void SetRate(int framesPerSecond);
    double Period() const { return _period; }

    /// At the end of a frame, the time now in seconds: how long to wait before the next frame begins.
    double TimeToWait(double now);

private:
    double _period = 1.0 / kDefaultRate;
    double _due = 0;
    bool _started = false;
};

}  // namespace Mitosa
