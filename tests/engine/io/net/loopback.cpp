/*
 * Drives the engine's frames from the test's own thread until a condition holds or a deadline
 * passes, and builds the wait for closed sockets on that same loop.
 */
#include "loopback.h"

#include "engine/base/frame_scheduler.h"
#include "engine/io/net/net_io.h"

namespace Mitosa::Testing {

bool NetTest::PumpUntil(const std::function<bool()>& done, std::chrono::seconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        FrameScheduler::Current().Run(FrameStep::Update);
        // Checked after a frame and before the clock, so even a zero deadline gets one frame and
        // one check.
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::yield();
    }
}

std::size_t NetTest::BaselineDescriptors() {
    NetIo::Current();
    return OpenDescriptors();
}

bool NetTest::PumpUntilQuiet(std::size_t descriptors) {
    return PumpUntil([&] { return NetIo::Current().LiveEndpoints() == 0 && OpenDescriptors() <= descriptors; });
}

}  // namespace Mitosa::Testing
