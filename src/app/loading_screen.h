// The screen shown while the node tree starts: a card with the title and a bar that creeps towards full.
#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/slider.h"
#include "engine/render/camera.h"
#include "engine/scene/handle.h"

namespace Mitosa::App {

/// The loading card over everything else, on a canvas of its own. Fading `Root` fades the whole screen;
/// destroying its object removes it.
struct LoadingScreen {
    /// The bar gains this share of what is left per second of frame time, so it never quite arrives.
    static constexpr float kApproachRate = 0.5f;
    /// Seconds of the fade once the tree is up.
    static constexpr double kFadeSeconds = 0.5;
    /// Drawn over every other canvas.
    static constexpr int kSortingOrder = 30000;

    Handle<CanvasGroup> Root;
    Handle<Slider> Progress;

    /// Builds it in the current world, in front of `camera`.
    static LoadingScreen Build(Camera& camera);

    /// The bar after one frame of `frameSeconds` scaled time: value + (1 - value) * clamp01(frameSeconds * 0.5).
    static float Advance(float value, float frameSeconds);
};

}  // namespace Mitosa::App
