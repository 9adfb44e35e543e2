/*
 * Looks up the engine's FrameTime through Services on each call.
 */
#include "engine/base/frame_time.h"

#include "engine/base/services.h"

namespace Mitosa {

FrameTime& FrameTime::Current() {
    return Services::Get<FrameTime>();
}

}  // namespace Mitosa
