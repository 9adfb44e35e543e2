// The rectangle of a user-interface object, placed against its parent's rectangle.
#pragma once

#include <array>

#include "engine/base/math.h"
#include "engine/scene/animator/animation_target.h"
#include "engine/scene/component.h"

namespace Mitosa {

class Camera;
class SceneObject;

enum class RectEdge : std::uint8_t { Left, Right, Bottom, Top };

/// Places its object by anchors on the parent's rectangle. The anchors are fractions of the parent's rectangle
/// (0..1 from its lower left); the object's size is the span between them plus `SizeDelta`, and its pivot sits
/// `AnchoredPosition` away from the point between the anchors that the pivot names. The rectangle is recomputed
/// at once whenever a value changes, and the children follow when its size or pivot changes. The object's local
/// x and y are written from here; z, rotation and scale stay the object's own. A rectangle whose parent has none
/// is placed against a parent of no size at the parent's origin. An animator moves it through its anchored position
/// (a track of field `AnchoredPosition`), so that a later layout pass keeps the animated place.
class RectTransform : public Component, public IAnimationTarget {
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    /// The lower left and upper right corners relative to the anchors.
    Vector2 OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
    Vector2 OffsetMax() const { return _anchoredPosition + _sizeDelta * (Vector2(1.0f) - _pivot); }

    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    void SetAnchoredPosition(Vector2 position);
    void SetSizeDelta(Vector2 sizeDelta);
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);
    /// Stretches over the whole parent with no margin.
    void Stretch();
    /// Sets the size along one axis (0 across, 1 up) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Anchors to one edge of the parent, `inset` in from it, `size` long across it.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    /// In the object's own space, around the pivot.
    Rect GetRect() const { return _rect; }
    Vector2 Size() const { return _rect.Size(); }
    bool Contains(Vector2 localPoint) const { return _rect.Contains(localPoint); }
    /// Lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> WorldCorners() const;
    /// The upright box around the world corners.
    Rect WorldBounds() const;
    /// A world point brought into the object's own space (its z is dropped).
    Vector2 WorldToLocal(Vector3 world) const;

    /// The rectangle of `object`, or null.
    static RectTransform* Of(const SceneObject& object);
    /// The parent's rectangle, or null.
    RectTransform* ParentRect() const;

    /// Places it again from its parent's rectangle.
    void Refresh();

    void OnFieldsAnimated() override { Refresh(); }

    REFLECT_CLASS(RectTransform, (Component, IAnimationTarget), (), (),
                  (_anchorMin, _anchorMax, _pivot, _anchoredPosition, _sizeDelta))

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnChildrenChanged() override;

private:
    void RefreshChildren();

    Vector2 _anchorMin{0.5f};
    Vector2 _anchorMax{0.5f};
    Vector2 _pivot{0.5f};
    Vector2 _anchoredPosition{0.0f};
    Vector2 _sizeDelta{100.0f};
    Rect _rect{-50.0f, -50.0f, 100.0f, 100.0f};
};

/// Brings `screenPoint` (pixels from the lower left) into the plane of `rect`, seen through `camera`; with no
/// camera a world unit is a screen pixel. False, with `local` untouched, when the plane is seen edge on.
bool ScreenPointToLocal(const RectTransform& rect, Vector2 screenPoint, const Camera* camera, Vector2& local);

}  // namespace Mitosa
