/*
 * Moves a list so that a chosen element comes to rest at a chosen place in the viewport. Launch
 * records a request, LaunchAwaiting turns it into a start and a target position, and
 * UpdateScrollPosition then moves the content between them until the timer stops. State gates
 * these steps, so a call made in the wrong state does nothing. Dragging the scrollbar ends or
 * refuses a scroll.
 */
#include <algorithm>
#include <cmath>

#include "binding/lists/infinity_list_binding.h"
#include "engine/base/frame_time.h"
#include "foundation/easing/phase.h"
#include "foundation/util/math_tools.h"

namespace Mitosa::Core::Bindings::Components {
namespace {

/// The list counts as showing its end within this many units of it.
constexpr float kBottomSnapTolerance = 1.0f;
constexpr float kShortestAutoScroll = 0.5f;

double UnscaledNow() {
    return FrameTime::Current().UnscaledTime;
}

}  // namespace

ScrollToElementController::ScrollToElementController(InfinityListBinding& host)
    : _host(host), _timer(&UnscaledNow, Tools::PhaseControllerWorkMode::Once, 1.0, true) {}

void ScrollToElementController::Launch(OrderTypeEnum type, int index, float elementTargetPosition, float time) {
    if (type == OrderTypeEnum::Autoscroll && !_host._autoScroll) return;
    State = StateEnum::AwaitingLaunch;
    OrderType = type;
    Index = index;
    ElementTargetPosition = elementTargetPosition;
    Time = time;
    // A zero time launches within this call, so the height map must be built first; any other time
    // waits for a later LaunchAwaiting.
    if (time == 0) {
        _host.MeasureAndBuildHeightMap();
        LaunchAwaiting();
    }
}

void ScrollToElementController::LaunchAwaiting() {
    if (State != StateEnum::AwaitingLaunch) return;
    const int count = _host.Count();
    // The height map must also hold the entry after the element's own.
    if (Index < 0 || Index >= count || _host._scrollRect.IsScrollbarDragged() ||
        static_cast<std::size_t>(Index) + 1 >= _host._heightMap.size()) {
        State = StateEnum::Finished;
        return;
    }
    State = StateEnum::InProccess;
    _targetReached = false;
    const float total = _host._totalHeight;
    const float view = _host.ViewportLength();
    const Binding::IListProperty::Element item = _host.List()->At(Index);
    // With start 900, size 100, view 400, total 1000 and position 1, the target is 900 - 300 =
    // 600. A null item counts as size 0.
    const float size = item ? _host.SizeOnAxis(*item) : 0.0f;
    // The item's start at the viewport's start (0), or its end at the viewport's end (1).
    _target = std::clamp(_host._heightMap[static_cast<std::size_t>(Index)] + ElementTargetPosition * (size - view),
                         0.0f, std::max(total - view, 0.0f));
    _source = _host.ContentPosition();
    if (Tools::MathTools::IsZero(Time)) {
        State = StateEnum::Finished;
        _timer.Reset();
        _targetReached = true;
        _host._scrollRect.StopMovement();
        _host.Jump(_target);
        return;
    }
    // A negative time asks for a duration from the distance: 800 of 1000 units take 0.8 seconds,
    // while 300 are raised to 0.5.
    if (Time < 0) {
        const float share = total > 0 ? std::min(std::abs(_target - _source) / total, 1.0f) : 0.0f;
        Time = std::max(share, kShortestAutoScroll);
    }
    _timer.SetLength(Time);
    _timer.Reset();
    _timer.Play();
    _host._scrollRect.StopMovement();
}

void ScrollToElementController::UpdateScrollPosition() {
    if (State != StateEnum::InProccess) return;
    if (!_timer.IsActive() || _host._scrollRect.IsScrollbarDragged()) {
        State = StateEnum::Finished;
        return;
    }
    if (_targetReached) {
        _targetReached = _canBeInterrupted;
        _timer.Reset();
        State = StateEnum::Finished;
        return;
    }
    // EaseOutBack overshoots 1 before settling; the clamp keeps the content from passing the
    // target.
    const float eased = Clamp01(Tools::Phase::Ease(_timer.GetPhase(), Tools::EaseType::EaseOutBack));
    _host.SetContentPosition(_source + (_target - _source) * eased);
    _canBeInterrupted = true;
}

void ScrollToElementController::Stop() {
    _timer.Reset();
    _bottomSnapped = false;
    State = StateEnum::Finished;
}

// Once true, the answer is kept until Stop clears it, even if the content moves away.
bool ScrollToElementController::IsBottomSnapped() {
    if (_bottomSnapped) return true;
    _bottomSnapped = _host.ContentPosition() > _host._totalHeight - _host.ViewportLength() - kBottomSnapTolerance;
    return _bottomSnapped;
}

}  // namespace Mitosa::Core::Bindings::Components
