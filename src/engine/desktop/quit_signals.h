// The operating system's requests to stop.
#pragma once

namespace Mitosa {

/// SIGINT and SIGTERM become a flag that the frame loop reads, so that they end the program in order. The handlers
/// are the process's own, as signals are.
namespace QuitSignals {

void Install();
bool Received();
/// Forgets a signal taken, for a program that runs the game again.
void Reset();

}  // namespace QuitSignals
}  // namespace Mitosa
