// A view onto content larger than itself, moved by dragging, by the wheel and by scrollbars.
#pragma once

#include "engine/base/disposable.h"
#include "engine/base/enum.h"
#include "engine/base/event.h"
#include "engine/canvas/pointer_event.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/slider.h"
#include "engine/scene/component.h"

namespace Mitosa {

enum class ScrollMovement : std::uint8_t {
    /// The content goes as far as it is pulled.
    Unrestricted,
    /// It can be pulled past its edges and springs back.
    Elastic,
    /// It stops at its edges.
    Clamped,
};
REFLECT_ENUM(ScrollMovement, Unrestricted, Elastic, Clamped)

/// Moves `Content` inside `Viewport` (its own rectangle when none is set) along the enabled axes. A drag moves it
/// with the pointer; let go, it keeps its speed (`Inertia`), slowing by `DecelerationRate` each second, and an
/// elastic view springs back over about `Elasticity` seconds. The normalized position is 0 at the left or bottom
/// end and 1 at the right or top end; it goes beyond those while the content is pulled past an edge, and the
/// scrollbars are told so unclamped. `Changed` is raised with it whenever the content moved.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Handle<RectTransform> Content;
    Handle<RectTransform> Viewport;
    bool Horizontal = true;
    bool Vertical = true;
    ScrollMovement Movement = ScrollMovement::Elastic;
    float Elasticity = 0.1f;
    bool Inertia = true;
    float DecelerationRate = 0.135f;
    float ScrollSensitivity = 1.0f;
    /// Scrollbars that a template names; they are followed from the start, as `SetScrollbar` would.
    Handle<Scrollbar> HorizontalScrollbar;
    Handle<Scrollbar> VerticalScrollbar;
    Event<Vector2> Changed;

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    /// Canvas units per second.
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    bool IsDragging() const { return _dragging; }

    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    float NormalizedPosition(int axis);
    /// Moves the content so that it shows `position` of the way along (not held to 0..1); stops the motion.
    void SetNormalizedPosition(float position, int axis);

    /// Follows the scrollbar and keeps it up to date; null lets go of it.
    void SetScrollbar(int axis, Scrollbar* scrollbar);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    REFLECT_CLASS(ScrollRect, (Component),
                  (Content, Viewport, Horizontal, Vertical, Movement, Elasticity, Inertia, DecelerationRate,
                   ScrollSensitivity, HorizontalScrollbar, VerticalScrollbar),
                  (), ())

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    RectTransform* ViewRect();
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    void UpdateScrollbars(Vector2 offset);
    bool LocalCursor(const PointerEventData& data, Vector2& local);

    Vector2 _velocity{0.0f};
    bool _dragging = false;
    bool _scrolling = false;
    Vector2 _pointerStart{0.0f};
    Vector2 _contentStart{0.0f};
    Rect _viewBounds;
    Rect _contentBounds;
    Vector2 _previousPosition{0.0f};
    Rect _previousViewBounds;
    Rect _previousContentBounds;
    Handle<Scrollbar> _scrollbars[2];
    DisposableHandle _scrollbarSubscriptions[2];
};

}  // namespace Mitosa
