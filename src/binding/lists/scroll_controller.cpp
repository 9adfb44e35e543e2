/*
 * Moves a content rectangle inside a viewport along one axis and keeps a scrollbar in step with
 * it. Drag events only record pointer positions; UpdateScrollbar, run with the frame's time, turns
 * them into movement, applies spring, inertia and limits, and then refreshes the bar. Wheel events
 * and the bar's own changes move the content at once. All of this works on cached bounds in the
 * viewport's local space, so they are measured again before use and after a move.
 */
#include "binding/lists/scroll_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"

namespace Mitosa::Core::Bindings::Scroll {
namespace {

/// Offsets and positions closer than this count as equal.
constexpr float kSqrEqual = 1e-10f;
/// The offset to the limits ignores a gap smaller than this.
constexpr float kLimitTolerance = 0.001f;
/// A speed below this, in units per second, stops the content.
constexpr float kRestSpeed = 1.0f;
/// The wheel's spring is this much softer than the drag's.
constexpr float kWheelSoftening = 3.0f;
/// The scrollbar moves the content only by more than this.
constexpr float kScrollbarDeadZone = 0.01f;
/// The content must exceed the view by more than this for the scrollbar to be needed.
constexpr float kNeededExcess = 0.01f;

bool Same(Vector2 a, Vector2 b) {
    // The limit applies to the squared distance, so points closer than 0.00001 are the same.
    return SqrMagnitude(a - b) < kSqrEqual;
}

/// The box around the content's corners in the viewport's space, widened to the view where it is shorter.
ScrollBounds ContentBoundsIn(const RectTransform& view, const RectTransform* content, const ScrollBounds& viewBounds) {
    if (!content) return {};
    const auto corners = content->WorldCorners();
    Vector2 min(std::numeric_limits<float>::max());
    // The smallest float is needed here, hence lowest: min would give a tiny positive number and
    // break contents that lie wholly below zero.
    Vector2 max(std::numeric_limits<float>::lowest());
    for (const Vector3& corner : corners) {
        const Vector2 local = view.WorldToLocal(corner);
        min = glm::min(min, local);
        max = glm::max(max, local);
    }
    ScrollBounds bounds{(min + max) * 0.5f, max - min};
    const Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = viewBounds.Size[axis] - bounds.Size[axis];
        if (excess > 0) {
            // The box grows away from the pivot. Content from -30 to 30 with pivot 1 in a view of
            // 100 has an excess of 40, so its centre moves to -20 and it spans -70 to 30, its
            // upper edge unmoved.
            bounds.Center[axis] -= excess * (pivot[axis] - 0.5f);
            bounds.Size[axis] = viewBounds.Size[axis];
        }
    }
    return bounds;
}

}  // namespace

ScrollController::~ScrollController() {
    // Both handlers capture this controller, so they must not outlive it.
    _barChanged.Dispose();
    _barDragged.Dispose();
}

RectTransform* ScrollController::ViewRect() const {
    return Viewport.Get();
}

void ScrollController::Enable() {
    Scrollbar* bar = Bar.Get();
    if (!bar) return;
    // Dropping earlier subscriptions first lets Enable run again, for instance with another bar,
    // without handling a change twice.
    _barChanged.Dispose();
    _barDragged.Dispose();
    _barChanged = bar->Changed.Subscribe([this](float value) { SetNormalizedPosition(value); });
    auto& tracker = bar->Owner().GetOrAddComponent<ScrollbarStateTracker>();
    _barDragged = tracker.OnDragStateChanged.Subscribe([this](bool dragged) { _isScrollbarDragged = dragged; });
}

void ScrollController::Disable() {
    _barChanged.Dispose();
    _barDragged.Dispose();
    _barChanged = {};
    _barDragged = {};
    _isScrollbarDragged = false;
    _isScrolling = false;
    // Without this, content stopped in mid-glide would carry on when updates resume.
    _velocity = Vector2(0.0f);
}

bool ScrollController::LocalPoint(const PointerEventData& data, float& point) const {
    const RectTransform* view = ViewRect();
    Vector2 local;
    // On failure the caller's point stays untouched, so a drag event that cannot be projected
    // leaves the last known point in force.
    if (!view || !ScreenPointToLocal(*view, data.Position, data.PressCamera, local)) return false;
    point = local[Axis()];
    return true;
}

void ScrollController::OnBeginDrag(const PointerEventData& data) {
    _isDragging = true;
    // Both points start equal, so the press itself moves nothing.
    if (LocalPoint(data, _initialLocalDragPoint)) _lastLocalDragPoint = _initialLocalDragPoint;
}

void ScrollController::OnDrag(const PointerEventData& data) {
    LocalPoint(data, _lastLocalDragPoint);
}

void ScrollController::OnScroll(const PointerEventData& data) {
    RectTransform* content = Content.Get();
    if (!content) return;
    UpdateBounds();
    const Vector2 delta(data.ScrollDelta.x, -data.ScrollDelta.y);
    float amount = 0;
    if (_isVertical) {
        // The stronger direction of the wheel wins, so a sideways wheel also scrolls a vertical
        // list; a tie goes to the list's own axis.
        amount = std::abs(delta.x) > std::abs(delta.y) ? delta.x : delta.y;
    } else {
        amount = std::abs(delta.x) < std::abs(delta.y) ? delta.y : delta.x;
    }
    // Remembered for the next UpdateScrollbar, which then pulls overshooting content back with the
    // softer spring.
    if (data.IsScrolling()) _isScrolling = true;
    const Vector2 anchored = content->AnchoredPosition();
    Vector2 position = anchored;
    position[Axis()] += amount * ScrollSensitivity;
    if (MovementType == MovementTypeEnum::Clamped) {
        // The limits are tested against the position the wheel asks for, not the current one: a
        // move that would open a gap of 30 gets 30 taken back before it is applied.
        position += InternalCalculateOffset(_viewBounds, _contentBounds, !_isVertical, _isVertical, MovementType,
                                            position - anchored);
    }
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollController::UpdateBounds() {
    const RectTransform* view = ViewRect();
    if (!view) return;
    const Rect rect = view->GetRect();
    _viewBounds = {rect.Center(), rect.Size()};
    _contentBounds = ContentBoundsIn(*view, Content.Get(), _viewBounds);
}

Vector2 ScrollController::InternalCalculateOffset(const ScrollBounds& view, const ScrollBounds& content,
                                                  bool horizontal, bool vertical, MovementTypeEnum movementType,
                                                  Vector2 delta) {
    Vector2 offset(0.0f);
    if (movementType == MovementTypeEnum::Unrestricted) return offset;
    // The result is the shift that closes a gap between content and view after the content has
    // moved by delta; zero means that it covers the view.
    const Vector2 min = content.Min() + delta;
    const Vector2 max = content.Max() + delta;
    if (horizontal) {
        // For a view from 0 to 100, content from 20 to 220 gives -20, and content from -150 to 90
        // gives 10 through the other branch.
        if (const float toMin = view.Min().x - min.x; toMin < -kLimitTolerance) {
            offset.x = toMin;
        } else if (const float toMax = view.Max().x - max.x; toMax > kLimitTolerance) {
            offset.x = toMax;
        }
    }
    if (vertical) {
        if (const float toMax = view.Max().y - max.y; toMax > kLimitTolerance) {
            offset.y = toMax;
        } else if (const float toMin = view.Min().y - min.y; toMin < -kLimitTolerance) {
            offset.y = toMin;
        }
    }
    return offset;
}

void ScrollController::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = Content.Get();
    if (!content) return;
    const Vector2 anchored = content->AnchoredPosition();
    // The cross axis keeps its current value, so callers may pass a full vector without moving the
    // content sideways.
    position[1 - Axis()] = anchored[1 - Axis()];
    if (Same(position, anchored)) return;
    content->SetAnchoredPosition(position);
    UpdateBounds();
}

void ScrollController::UpdateScrollbar(float deltaTime) {
    RectTransform* content = Content.Get();
    if (!content || !ViewRect()) return;
    const int a = Axis();
    UpdateBounds();
    const Vector2 offset =
        InternalCalculateOffset(_viewBounds, _contentBounds, !_isVertical, _isVertical, MovementType, Vector2(0.0f));
    // Spring and inertia rest while the pointer holds the content, or they would work against the
    // drag.
    if (!_isDragging && (offset != Vector2(0.0f) || _velocity != Vector2(0.0f))) {
        const Vector2 anchored = content->AnchoredPosition();
        Vector2 position = anchored;
        if (offset[a] != 0 && MovementType == MovementTypeEnum::Elastic) {
            float speed = _velocity[a];
            const float smoothing = _isScrolling ? Elasticity * kWheelSoftening : Elasticity;
            // The target is the place where the gap is closed. SmoothDamp carries the speed on
            // from frame to frame through this variable, so it is written back to the velocity,
            // and a speed under the rest limit becomes zero to let the motion end.
            position[a] = Mitosa::SmoothDamp(position[a], position[a] + offset[a], speed, smoothing, deltaTime);
            _velocity[a] = std::abs(speed) < kRestSpeed ? 0.0f : speed;
        } else if (Inertia) {
            // Raising the rate to the frame's time makes the slowdown independent of the frame
            // rate: a rate of 0.25 leaves a quarter of the speed after one second and half of it
            // after half a second.
            _velocity[a] *= std::pow(DecelerationRate, deltaTime);
            if (std::abs(_velocity[a]) < kRestSpeed) _velocity[a] = 0;
            position[a] += _velocity[a] * deltaTime;
        } else {
            _velocity[a] = 0;
        }
        if (MovementType == MovementTypeEnum::Clamped) {
            // Inertia may have carried the position past a limit; the part beyond it is taken back
            // before the content moves.
            position += InternalCalculateOffset(_viewBounds, _contentBounds, !_isVertical, _isVertical, MovementType,
                                                position - anchored);
        }
        SetContentAnchoredPosition(position);
    }
    if (_isDragging) {
        const Vector2 before = content->AnchoredPosition();
        Vector2 position = before;
        position[a] += _lastLocalDragPoint - _initialLocalDragPoint;
        SetContentAnchoredPosition(position);
        // The distance just applied is used up; without this step the next frame would add it
        // again.
        _initialLocalDragPoint = _lastLocalDragPoint;
        // A frame of no time measures no speed; dividing by it would poison the velocity for good.
        if (Inertia && deltaTime > 0) {
            const Vector2 measured = (content->AnchoredPosition() - _prevPosition) / deltaTime;
            // The velocity moves towards the measured speed by a share of the frame's time: 20
            // percent at 0.02 seconds, all the way from 0.1 seconds on. This evens out jerky input
            // before the release hands the velocity to inertia.
            _velocity += (measured - _velocity) * Clamp01(deltaTime * 10.0f);
        }
    }
    const Vector2 anchored = content->AnchoredPosition();
    // The bar is rewritten only when the view, the content or the position changed. _prevPosition
    // is replaced here, after the drag above has measured its speed against it.
    if (!(_viewBounds == _prevViewBounds) || !(_contentBounds == _prevContentBounds) ||
        !Same(anchored, _prevPosition)) {
        UpdateScrollbars(offset);
        _prevPosition = anchored;
        _prevContentBounds = _contentBounds;
        _prevViewBounds = _viewBounds;
    }
    UpdateScrollbarVisibility();
    // The wheel flag softens the spring for one update only.
    _isScrolling = false;
}

float ScrollController::NormalizedPosition(int axis) {
    UpdateBounds();
    const float content = _contentBounds.Size[axis];
    const float view = _viewBounds.Size[axis];
    // The smallest difference in length worth dividing by, scaled to the lengths themselves, so
    // that nearly equal sizes do not produce huge positions.
    const float minimal = std::max(8.0f * std::numeric_limits<float>::min(), 1e-6f * std::max(content, view));
    if (content > view && std::abs(content - view) > minimal) {
        // 0 shows the low end of the content and 1 the high end. A view from 0 to 100 over content
        // from -150 to 150 gives 150 / 200 = 0.75.
        return (_viewBounds.Min()[axis] - _contentBounds.Min()[axis]) / (content - view);
    }
    return _viewBounds.Min()[axis] > _contentBounds.Min()[axis] ? 1.0f : 0.0f;
}

float ScrollController::VerticalNormalizedPosition() {
    return NormalizedPosition(1);
}

float ScrollController::HorizontalNormalizedPosition() {
    return NormalizedPosition(0);
}

void ScrollController::UpdateScrollbars(Vector2 offset) {
    Scrollbar* bar = Bar.Get();
    if (!bar) return;
    const int a = Axis();
    const float content = _contentBounds.Size[a];
    // The handle shows the visible share of the content and shrinks while the content overshoots:
    // a view of 100 over 400 gives 0.25, and with an offset of 20 only 0.2.
    bar->SetSize(content > 0 ? Clamp01((_viewBounds.Size[a] - std::abs(offset[a])) / content) : 1.0f);
    // Without notifying: the scrollbar's own change would come back as a move of the content.
    bar->SetValueWithoutNotify(NormalizedPosition(a));
}

void ScrollController::SetNormalizedPosition(float value) {
    RectTransform* content = Content.Get();
    if (!content || !ViewRect()) return;
    const int a = Axis();
    UpdateBounds();
    const float hidden = _contentBounds.Size[a] - _viewBounds.Size[a];
    Vector2 anchored = content->AnchoredPosition();
    // The inverse of NormalizedPosition. With 200 hidden, the view starting at 0 and the content
    // at -150, a value of 0.5 adds 50; the content then starts at -100, and 100 / 200 is 0.5
    // again.
    const float next = anchored[a] + _viewBounds.Min()[a] - value * hidden - _contentBounds.Min()[a];
    if (std::abs(next - anchored[a]) <= kScrollbarDeadZone) return;
    anchored[a] = next;
    content->SetAnchoredPosition(anchored);
    // The bar sets the position outright, so a glide still under way must not carry the content
    // past it.
    _velocity[a] = 0;
    UpdateBounds();
}

void ScrollController::UpdateScrollbarVisibility() {
    Scrollbar* bar = Bar.Get();
    if (!bar) return;
    const int a = Axis();
    const bool needed = _contentBounds.Size[a] - _viewBounds.Size[a] > kNeededExcess;
    const bool shown = ScrollbarVisibility == ScrollbarVisibilityEnum::Permanent || needed;
    if (bar->Owner().ActiveSelf() != shown) bar->Owner().SetActive(shown);
}

}  // namespace Mitosa::Core::Bindings::Scroll
