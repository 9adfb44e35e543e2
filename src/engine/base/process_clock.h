// How long the process has been running, for the log lines that time the start.
#pragma once

namespace Mitosa {

/// Seconds since the process was started, loading its libraries included where the system says when that was;
/// otherwise since this was first asked.
double SecondsSinceProcessStart();

}  // namespace Mitosa
