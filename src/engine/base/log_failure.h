// Work that its owner keeps, so that it ends with the owner, but never awaits.
#pragma once

#include "engine/base/task.h"

namespace Mitosa {

/// Runs `task` and logs what it throws as soon as it throws; a task that is kept and never awaited would hold its
/// failure unseen until it is dropped. A cancellation is not logged. The returned task ends normally either way,
/// and dropping it stops `task` where it waits.
Task<> LogFailure(Task<> task);

}  // namespace Mitosa
