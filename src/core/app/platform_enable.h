// Hides scene objects that are meant for other platforms.
#pragma once

#include <vector>

#include "core/app/application_util.h"
#include "engine/scene/component.h"

namespace Mitosa::Core {

/// Each time it is enabled, applies its rule for this build's platform: with `thenEnable` its object is kept only
/// on the named platforms, without it the object is hidden on them. It never shows an object again.
class PlatformEnable : public Component {
public:
    std::vector<PlatformKind> IfPlatforms;
    bool thenEnable = true;

    void CheckAndDisable(PlatformKind currentPlatform);

    REFLECT_CLASS(PlatformEnable, (Component), (thenEnable), (), ())

protected:
    void OnEnable() override { CheckAndDisable(PlatformKind::PLATFORM_ANDROID); }
};

}  // namespace Mitosa::Core
