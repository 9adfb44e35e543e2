/*
 * Scrolls content by changing its anchored position, driven by drags, the wheel, leftover speed,
 * an edge spring and scrollbars. The pointer handlers set the position or the drag state;
 * LateUpdate then advances the free motion, measures the drag speed and reports what differs from
 * the last recorded state. The edge arithmetic rests on two cached rectangles in the view's space,
 * so UpdateBounds has to run after the content moves and before CalculateOffset is asked again.
 */
#include "engine/canvas/scroll_rect.h"

#include <cmath>

#include "engine/base/frame_time.h"
#include "engine/canvas/layout_rebuilder.h"
#include "engine/canvas/slider.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {
namespace {

/// How far content pulled `overStretching` past an edge is drawn: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // The result approaches the view size without reaching it: in a view of 100, a pull of 100 is
    // drawn as (1 - 1 / 1.55) * 100, about 35.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

/// Below this speed, in canvas units per second, motion stops.
constexpr float kRestingSpeed = 1.0f;
/// Scrolling with the wheel springs back three times slower than after a drag.
constexpr float kWheelSpringFactor = 3.0f;
/// How quickly the measured speed follows the pointer while dragging, per second.
constexpr float kVelocityFollow = 10.0f;
/// Smaller jumps of the normalized position are not worth moving the content.
constexpr float kPositionTolerance = 0.01f;

}  // namespace

// Copies the settings only. Speed, drag state, cached bounds, scrollbar subscriptions and the
// listeners of Changed start fresh; the copy's Awake subscribes to the named scrollbars for
// itself.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other),
      Content(other.Content),
      Viewport(other.Viewport),
      Horizontal(other.Horizontal),
      Vertical(other.Vertical),
      Movement(other.Movement),
      Elasticity(other.Elasticity),
      Inertia(other.Inertia),
      DecelerationRate(other.DecelerationRate),
      ScrollSensitivity(other.ScrollSensitivity),
      HorizontalScrollbar(other.HorizontalScrollbar),
      VerticalScrollbar(other.VerticalScrollbar) {}

RectTransform* ScrollRect::ViewRect() {
    if (RectTransform* view = Viewport.Get()) return view;
    return RectTransform::Of(Owner());
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    RectTransform* content = Content.Get();
    _viewBounds = view ? view->GetRect() : Rect{};
    if (!view || !content) {
        _contentBounds = {};
        return;
    }
    // The content's corners in the view's own space.
    const glm::mat4 toView = glm::inverse(view->Owner().LocalToWorld()) * content->Owner().LocalToWorld();
    const Rect local = content->GetRect();
    const Vector2 a(toView * glm::vec4(local.Min(), 0, 1));
    const Vector2 b(toView * glm::vec4(local.Max(), 0, 1));
    // Taking the minimum and maximum keeps the rectangle upright when a negative scale swaps the
    // two corners.
    Rect bounds = Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
    // Content smaller than the view counts as filling it, placed by its pivot.
    const Vector2 excess = _viewBounds.Size() - bounds.Size();
    const Vector2 pivot = content->Pivot();
    Vector2 centre = bounds.Center();
    Vector2 size = bounds.Size();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0) {
            // Say the view spans 0 to 100 and content 60 high with pivot 1 sits at its top, from
            // 40 to 100. The centre 70 becomes 70 - 40 * 0.5 = 50 and the size 100, so the bounds
            // match the view and nothing springs.
            centre[axis] -= excess[axis] * (pivot[axis] - 0.5f);
            size[axis] = _viewBounds.Size()[axis];
        }
    }
    _contentBounds = Rect::FromCenter(centre, size);
}

// Tells how much further the content must move, after a trial move by `delta`, to cover the view
// again; zero when no gap shows. With a view from 0 to 100 and content from -50 to 150, a delta of
// 70 puts the left edge at 20 and gives -20. UpdateBounds makes the content at least as large as
// the view, so an axis can have a gap on one side only.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0.0f);
    if (Movement == ScrollMovement::Unrestricted) return offset;
    const Vector2 min = _contentBounds.Min() + delta;
    const Vector2 max = _contentBounds.Max() + delta;
    const Vector2 viewMin = _viewBounds.Min();
    const Vector2 viewMax = _viewBounds.Max();
    if (Horizontal) {
        if (min.x > viewMin.x)
            offset.x = viewMin.x - min.x;
        else if (max.x < viewMax.x)
            offset.x = viewMax.x - max.x;
    }
    if (Vertical) {
        if (max.y < viewMax.y)
            offset.y = viewMax.y - max.y;
        else if (min.y > viewMin.y)
            offset.y = viewMin.y - min.y;
    }
    return offset;
}

// Holds the disabled axes at their current value, and refreshes the cached bounds after a real
// move so that later offsets start from the new place.
void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* content = Content.Get();
    if (!content) return;
    const Vector2 current = content->AnchoredPosition();
    if (!Horizontal) position.x = current.x;
    if (!Vertical) position.y = current.y;
    if (position == current) return;
    content->SetAnchoredPosition(position);
    UpdateBounds();
}

bool ScrollRect::LocalCursor(const PointerEventData& data, Vector2& local) {
    RectTransform* view = ViewRect();
    return view && ScreenPointToLocal(*view, data.Position, data.PressCamera, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    // A press stops coasting content at once, before any drag has begun.
    if (data.Button == PointerButton::Left) _velocity = Vector2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.Button != PointerButton::Left || !IsActiveAndEnabled() || !Content) return;
    UpdateBounds();
    // The press, not where the threshold was crossed, anchors the drag, so the content does not jump.
    Vector2 start;
    PointerEventData atPress = data;
    atPress.Position = data.PressPosition;
    if (!LocalCursor(atPress, start)) return;
    _pointerStart = start;
    _contentStart = Content->AnchoredPosition();
    // Set last, so that when the press cannot be brought into the view's plane OnDrag stays idle.
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!_dragging || data.Button != PointerButton::Left || !Content) return;
    Vector2 cursor;
    if (!LocalCursor(data, cursor)) return;
    UpdateBounds();
    // Measured from the start of the drag rather than the last step, so distance lost at an edge
    // does not build up and the content lines up with the pointer again on the way back.
    Vector2 position = _contentStart + (cursor - _pointerStart);
    const Vector2 offset = CalculateOffset(position - Content->AnchoredPosition());
    // The full offset first puts the content at its edge; an elastic view then gives back a damped
    // part. Pulled 50 past the left edge of a view of 100, it ends about 21.6 past it.
    position += offset;
    if (Movement == ScrollMovement::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], _viewBounds.Size()[axis]);
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    // The speed is kept, and LateUpdate carries the content on from it.
    if (data.Button == PointerButton::Left) _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !Content) return;
    UpdateBounds();
    Vector2 delta = data.ScrollDelta;
    // The wheel turned up shows what is above: the content moves down.
    delta.y = -delta.y;
    if (Vertical && !Horizontal) {
        // With one axis enabled, the stronger of the two wheel directions drives it, so a sideways
        // wheel can scroll a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (Horizontal && !Vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = Content->AnchoredPosition() + delta * ScrollSensitivity;
    if (Movement == ScrollMovement::Clamped) position += CalculateOffset(position - Content->AnchoredPosition());
    SetContentPosition(position);
    // Makes the next LateUpdate use the softer spring; that pass clears the flag at its end. An
    // elastic view is not limited here, as the spring brings it back.
    _scrolling = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = Content.Get();
    if (!content) return;
    // Bounds taken before this frame's layout would spring a list that its layout is about to grow; the layout
    // step that follows finds nothing left to do.
    LayoutRebuilder& layout = LayoutRebuilder::Current();
    if (layout.MarkedCount() > 0 && !layout.IsRebuilding()) layout.RebuildMarked();
    UpdateBounds();
    const float dt = static_cast<float>(FrameTime::Current().UnscaledDeltaTime);
    const Vector2 offset = CalculateOffset(Vector2(0.0f));
    // The position is integrated here only while no drag holds the content. Each axis picks its
    // own motion below, so one can spring back while the other coasts.
    if (!_dragging && (offset != Vector2(0.0f) || _velocity != Vector2(0.0f)) && dt > 0) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (Movement == ScrollMovement::Elastic && offset[axis] != 0) {
                float speed = _velocity[axis];
                const float smoothTime = _scrolling ? Elasticity * kWheelSpringFactor : Elasticity;
                // The target is the edge itself. SmoothDamp also updates `speed`, which has to be
                // stored for the next frame to continue the same curve.
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime, dt);
                if (std::abs(speed) < kRestingSpeed) speed = 0;
                _velocity[axis] = speed;
            } else if (Inertia) {
                // Raising the rate to the elapsed time makes the slowdown independent of the frame
                // rate: at 0.135, one second leaves 13.5% of the speed, and so do two steps of
                // half a second.
                _velocity[axis] *= std::pow(DecelerationRate, dt);
                if (std::abs(_velocity[axis]) < kRestingSpeed) _velocity[axis] = 0;
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0;
            }
        }
        if (Movement == ScrollMovement::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
        SetContentPosition(position);
    }
    if (_dragging && Inertia && dt > 0) {
        // Blends towards the speed of this frame's move; at a dt of 0.02 it goes a fifth of the
        // way. While the pointer rests the measured speed is 0, so a drag held still before
        // release loses its throw.
        const Vector2 measured = (content->AnchoredPosition() - _previousPosition) / dt;
        _velocity = LerpUnclamped(_velocity, measured, Clamp01(dt * kVelocityFollow));
    }
    // The bounds are compared as well as the position, so a resized view or grown content also
    // updates the scrollbars and raises Changed.
    if (_viewBounds != _previousViewBounds || _contentBounds != _previousContentBounds ||
        content->AnchoredPosition() != _previousPosition) {
        UpdateScrollbars(offset);
        Changed.Raise(NormalizedPosition());
        _previousPosition = content->AnchoredPosition();
        _previousViewBounds = _viewBounds;
        _previousContentBounds = _contentBounds;
    }
    _scrolling = false;
}

float ScrollRect::NormalizedPosition(int axis) {
    UpdateBounds();
    const float contentSize = _contentBounds.Size()[axis];
    const float viewSize = _viewBounds.Size()[axis];
    const float contentMin = _contentBounds.Min()[axis];
    const float viewMin = _viewBounds.Min()[axis];
    // With nothing hidden the division below would have no meaningful divisor, so the answer is
    // just one end or the other. Otherwise, a view from 0 to 100 over content from -50 to 250
    // gives 50 / 200 = 0.25.
    if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

Vector2 ScrollRect::NormalizedPosition() {
    return {NormalizedPosition(0), NormalizedPosition(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

void ScrollRect::SetNormalizedPosition(float position, int axis) {
    RectTransform* content = Content.Get();
    if (!content) return;
    UpdateBounds();
    const float hidden = _contentBounds.Size()[axis] - _viewBounds.Size()[axis];
    // The inverse of NormalizedPosition: with 200 hidden and a view starting at 0, position 0.25
    // wants the content to start at -50. The move is applied directly, not through
    // SetContentPosition, so it also works on an axis whose dragging is off.
    const float wantedMin = _viewBounds.Min()[axis] - position * hidden;
    const float move = wantedMin - _contentBounds.Min()[axis];
    if (std::abs(move) <= kPositionTolerance) return;
    Vector2 anchored = content->AnchoredPosition();
    anchored[axis] += move;
    content->SetAnchoredPosition(anchored);
    _velocity[axis] = 0;
    UpdateBounds();
}

void ScrollRect::SetScrollbar(int axis, Scrollbar* scrollbar) {
    // The old subscription goes first, or the previous scrollbar would keep moving the content.
    _scrollbarSubscriptions[axis].Dispose();
    _scrollbars[axis] = scrollbar;
    if (!scrollbar) return;
    Handle<ScrollRect> self(this);
    // The callback holds a handle instead of `this` and does nothing once the handle is empty.
    _scrollbarSubscriptions[axis] = scrollbar->Changed.Subscribe([self, axis](float value) {
        if (self) self->SetNormalizedPosition(value, axis);
    });
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* scrollbar = _scrollbars[axis].Get();
        if (!scrollbar) continue;
        const float contentSize = _contentBounds.Size()[axis];
        // The handle shows the visible share and shrinks while the content is past an edge: a view
        // of 100 over content of 400 gives 0.25, and 20 past the edge gives 80 / 400 = 0.2.
        scrollbar->SetSize(contentSize > 0 ? Clamp01((_viewBounds.Size()[axis] - std::abs(offset[axis])) / contentSize)
                                           : 1.0f);
        // A notifying setter would come back through the subscription into SetNormalizedPosition,
        // which can move the content and clears its speed.
        scrollbar->SetValueWithoutNotify(NormalizedPosition(axis));
    }
}

void ScrollRect::Awake() {
    if (HorizontalScrollbar) SetScrollbar(0, HorizontalScrollbar.Get());
    if (VerticalScrollbar) SetScrollbar(1, VerticalScrollbar.Get());
}

void ScrollRect::OnEnable() {
    UpdateBounds();
}

void ScrollRect::OnDisable() {
    // Further OnDrag calls are ignored until a new OnBeginDrag, so a drag does not resume after
    // the component is enabled again.
    _dragging = false;
    _scrolling = false;
    _velocity = Vector2(0.0f);
}

void ScrollRect::OnDestroy() {
    // Ends the callbacks from scrollbars that may outlive this component.
    for (DisposableHandle& subscription : _scrollbarSubscriptions) subscription.Dispose();
}

}  // namespace Mitosa
