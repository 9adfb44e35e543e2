// Serves the crowded room in real time, for a client that is measured from outside: `mitosa-crowded-room`. It
// prints the base URL of its server list, puts the client's player into play a second after it has joined, and
// runs until SIGINT or SIGTERM.
#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <thread>

#include "crowded_room.h"

namespace {

volatile std::sig_atomic_t stopped = 0;

void Stop(int) {
    stopped = 1;
}

}  // namespace

int main() {
    using Clock = std::chrono::steady_clock;
    constexpr auto kJoinToPlay = std::chrono::seconds(1);
    constexpr auto kPollEvery = std::chrono::milliseconds(2);
    const auto step = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(Mitosa::Bench::CrowdedRoom::kStepSeconds));

    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    Mitosa::Bench::CrowdedRoom room;
    fmt::print("{}\n", room.ServerListUrl());
    std::fflush(stdout);

    std::optional<Clock::time_point> joined;
    auto nextStep = Clock::now() + step;
    while (!stopped) {
        room.Poll();
        const auto now = Clock::now();
        if (!room.LoggedIn()) {
            joined.reset();
        } else if (!joined) {
            joined = now;
        } else if (now - *joined >= kJoinToPlay) {
            room.EnterPlay();
        }
        if (now >= nextStep) {
            room.Step();
            nextStep += step;
            // After a stall the board goes on from now rather than catching up.
            if (nextStep < now) nextStep = now + step;
        }
        std::this_thread::sleep_for(kPollEvery);
    }
    return 0;
}
