/*
 * Switches the owning object off when its platform rule hides it on the given platform.
 */
#include "core/app/platform_enable.h"

#include "engine/scene/scene_object.h"

namespace Mitosa::Core {

void PlatformEnable::CheckAndDisable(PlatformKind currentPlatform) {
    if (HidesOn(IfPlatforms, thenEnable, currentPlatform)) Owner().SetActive(false);
}

}  // namespace Mitosa::Core
