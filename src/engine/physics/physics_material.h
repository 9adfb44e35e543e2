// How surfaces of solid colliders meet.
#pragma once

#include "engine/scene/settings_asset.h"

namespace Mitosa {

/// Shared by the colliders that name it. Of two touching surfaces the friction is the geometric mean and the
/// bounciness the larger. A collider reads the values when it joins the world and before each step.
class PhysicsMaterial : public SettingsAsset {
public:
    static constexpr float kDefaultFriction = 0.4f;

    float Friction = kDefaultFriction;
    /// 0 keeps an impact's energy nowhere; 1 sends the body back as fast as it came.
    float Bounciness = 0;

    REFLECT_CLASS(PhysicsMaterial, (SettingsAsset), (Friction, Bounciness), (), ())
};

}  // namespace Mitosa
