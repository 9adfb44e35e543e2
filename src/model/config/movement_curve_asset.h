// A designer curve kept as an asset of its own, so that several kinds of particles can share one.
#pragma once

#include "engine/scene/animator/animation_curve.h"
#include "engine/scene/settings_asset.h"

namespace Mitosa::Model {

/// `<MovementCurveAsset Curve="0 0; 0.5 0.2; 1 1"/>`: one value over a time of 0..1.
class MovementCurveAsset : public SettingsAsset {
public:
    AnimationCurve Curve{1};
    REFLECT_CLASS(MovementCurveAsset, (SettingsAsset), (Curve), (), ())
};

}  // namespace Mitosa::Model
