// The hand that points at a control and slides towards it and back.
#pragma once

#include <cstdint>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/tweens.h"

namespace Mitosa {
class RectTransform;
}

namespace Mitosa::Tutorial {

/// The finger made last is the one the scenes use. It measures itself when it wakes and hides until it is first
/// shown; once shown it slides until hidden. Its canvas, when it has one, takes the sorting order the scenes give it.
class TutorialFinger : public Component {
public:
    /// The side of the target on which the finger stands.
    enum class Side : std::uint8_t { Up = 0, Down = 1, Left = 2, Right = 3 };

    /// How far from the target's edge the slide starts and ends, in the finger's own larger dimension.
    static constexpr float kFarDistance = 1.5f;
    static constexpr float kNearDistance = 0.5f;
    static constexpr double kSlideSeconds = 0.8;

    static TutorialFinger* Instance();
    /// Where the hand graphic points when not turned; (1, 0) unless changed.
    static Vector2 GraphicsOrientation();
    static void SetGraphicsOrientation(Vector2 orientation);

    void Hide();
    /// Shows the finger beside `otherRect`, turned towards it, sliding between the far and the near distance
    /// there and back without end. A slide already running stops first.
    void Friction(const RectTransform& otherRect, Side side);
    /// Sets the sorting order of the finger's canvas.
    void SetSortingOrder(int order);

    float MaxDimension() const { return _maxDimension; }
    bool IsSliding() const { return _tweener.IsActive(); }

    REFLECT_CLASS(TutorialFinger, (Component), (), (), ())

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// The larger of the finger's world width and height.
    void Measure();

    float _maxDimension = 0.0f;
    TweenHandle _tweener;
};

/// The finger made last, shown beside the rectangle of `target`; nothing when either is missing.
void ShowFingerBeside(SceneObject* target, TutorialFinger::Side side);
/// Hides the finger made last, when there is one.
void HideFinger();

}  // namespace Mitosa::Tutorial
