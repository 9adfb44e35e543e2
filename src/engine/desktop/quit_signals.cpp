#include "engine/desktop/quit_signals.h"

#include <csignal>

namespace Mitosa::QuitSignals {
namespace {

volatile std::sig_atomic_t received = 0;

void Take(int) {
    received = 1;
}

}  // namespace

void Install() {
    struct sigaction action{};
    action.sa_handler = Take;
    // Calls that a signal interrupts go on, so that no library sees a failure it does not expect.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool Received() {
    return received != 0;
}

void Reset() {
    received = 0;
}

}  // namespace Mitosa::QuitSignals
