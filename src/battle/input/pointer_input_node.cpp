/*
 * Turns each notification of the pointer actions into a press, move or release, and a run of these
 * into swipes. OnAction maps the action's name to a pointer id, OnPointer updates that pointer's
 * press state and tap count and publishes the result, and ProcessSwipe, the first subscriber to
 * that stream, derives swipes from it. Both keep their state per pointer, so several fingers can
 * be down at once without mixing. The controls exist from OnConstruct to OnDispose and are enabled
 * only between activation and deactivation.
 */
#include "battle/input/pointer_input_node.h"

#include "engine/base/frame_time.h"
#include "engine/base/services.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/graphic.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Battle {

namespace {

constexpr int kUILayer = 5;

// `point3` gives 3; `point7` or an unknown name gives -2, which lies below the mouse's id and
// which OnAction drops.
int PointerOf(std::string_view action) {
    if (action == "leftMouse") return Model::PointerInputConstants::LeftMouseInputId;
    if (action.size() == 6 && action.starts_with("point") && action[5] >= '0' && action[5] <= '4') {
        return action[5] - '0';
    }
    return -2;
}

}  // namespace

PointerInputNode::PointerInputNode() = default;

// Covers a node destroyed without OnDispose: the subscription and the callbacks both refer to this
// object. After OnDispose `_controls` is already null.
PointerInputNode::~PointerInputNode() {
    _swipes.Dispose();
    if (_controls) _controls->SetCallbacks(nullptr);
}

void PointerInputNode::OnConstruct() {
    _pointerMeta = {};
    _swipeMeta = {};
    RegisterInParent(this);
    _controls = std::make_unique<PointerControls>();
    _controls->SetCallbacks(this);
    _controls->SetBindingMask("");
    // Made first, so that it runs before every later subscriber.
    _swipes = _rawPointer.Subscribe([this](const Model::PointerData& pointer) { ProcessSwipe(pointer); });
}

void PointerInputNode::OnAfterActivate() {
    if (_controls) _controls->Enable();
}

void PointerInputNode::OnAfterDeactivate() {
    if (_controls) _controls->Disable();
}

void PointerInputNode::OnDispose() {
    _swipes.Dispose();
    if (_controls) {
        _controls->SetCallbacks(nullptr);
        _controls.reset();
    }
}

void PointerInputNode::OnAction(const InputActionContext& context) {
    const int pointer = PointerOf(context.Action().Name());
    if (pointer < -1) return;
    OnPointer(context.ReadValue<PointerInput>(), pointer);
}

void PointerInputNode::OnPointer(const PointerInput& value, int pointerId) {
    Model::PointerData data;
    data.InputId = pointerId;
    data.Phase = Model::PointerPhaseEnum::Down;
    data.Position = value.Position;
    data.Delta = value.Delta;
    if (pointerId == Model::PointerInputConstants::LeftMouseInputId || pointerId == 0) {
        _primaryPointer.SetValue(Model::PrimaryPointer{pointerId, value.Position, IsOverUI(value.Position)});
    }
    // The mouse (-1) takes slot 0 and touch 4 takes slot 5. An id below -1 wraps to a huge
    // unsigned number and fails the range check.
    const auto slot = static_cast<std::size_t>(pointerId + 1);
    if (slot >= kSlots) return;
    PointerMeta& meta = _pointerMeta[slot];
    const double now = FrameTime::Current().UnscaledTime;
    Event<const Model::PointerData&>* raise = nullptr;
    if (value.HasContact && meta.Pressed) {
        data.Phase = Model::PointerPhaseEnum::Move;
        data.TapCount = meta.TapCount;
        raise = &Dragged;
    } else if (value.HasContact) {
        data.Phase = Model::PointerPhaseEnum::Down;
        meta.IsOverUIObject = IsOverUI(value.Position);
        meta.Pressed = true;
        // Time runs from press to press. Presses at 10.0, 10.2 and 10.6 s count 1, 2 and 1, as
        // 10.6 is past 10.2 + 0.3. A press over the interface counts 0 but still sets the time.
        if (meta.IsOverUIObject) {
            meta.TapCount = 0;
        } else if (now < meta.LastTapTime + MultiTapMaxTime) {
            meta.TapCount += 1;
        } else {
            meta.TapCount = 1;
        }
        meta.LastTapTime = now;
        data.TapCount = meta.TapCount;
        raise = &Pressed;
    } else {
        data.Phase = Model::PointerPhaseEnum::Release;
        data.TapCount = meta.TapCount;
        meta.Pressed = false;
        raise = &Released;
    }
    // Moves and the release carry the object found at the press, even if the pointer has since
    // left it.
    data.IsOverUIObject = meta.IsOverUIObject;
    if (!raise->IsEmpty()) raise->Raise(data);
    _rawPointer.Execute(data);
}

Handle<SceneObject> PointerInputNode::IsOverUI(Vector2 screenPos) const {
    EventSystem* events = Services::Find<EventSystem>();
    if (!events) return {};
    for (const CanvasHit& hit : events->RaycastAll(screenPos)) {
        if (hit.Hit && hit.Hit->Owner().Layer() == kUILayer) return Handle<SceneObject>(&hit.Hit->Owner());
    }
    return {};
}

// The longer axis decides and a tie goes to the vertical: motion (40, -20) is Right, (20, -20) is
// Down.
Model::SwipeData PointerInputNode::MakeSwipe(const Model::PointerData& pointer, const SwipeMeta& meta) const {
    const Vector2 motion = pointer.Position - meta.SwipePressPosition;
    Model::SwipeDirection direction;
    if (std::abs(motion.x) > std::abs(motion.y)) {
        direction = motion.x > 0.0f ? Model::SwipeDirection::Right : Model::SwipeDirection::Left;
    } else {
        direction = motion.y > 0.0f ? Model::SwipeDirection::Up : Model::SwipeDirection::Down;
    }
    return Model::SwipeData{pointer.InputId, direction, meta.SwipePressPosition, pointer.Position};
}

void PointerInputNode::ProcessSwipe(const Model::PointerData& pointer) {
    const auto slot = static_cast<std::size_t>(pointer.InputId + 1);
    if (slot >= kSlots) return;
    SwipeMeta& meta = _swipeMeta[slot];
    const Vector2 motion = pointer.Position - meta.SwipePressPosition;
    const float distance2 = glm::dot(motion, motion);
    switch (pointer.Phase) {
        case Model::PointerPhaseEnum::Down:
            meta = SwipeMeta{false, false, pointer.Position};
            break;
        case Model::PointerPhaseEnum::Move:
            // Distances are compared squared: 900 and 2500. The move that starts the swipe cannot
            // also fire the eager one, so a first jump of 60 units only sets IsSwiping and the
            // next move beyond 50 fires.
            if (!meta.IsSwiping) {
                if (distance2 > SwipeThreshold * SwipeThreshold) meta.IsSwiping = true;
            } else if (!meta.IsEagerSwipeFired && distance2 > EarlySwipeThreshold * EarlySwipeThreshold) {
                meta.IsEagerSwipeFired = true;
                _eagerSwipe.Execute(MakeSwipe(pointer, meta));
            }
            break;
        case Model::PointerPhaseEnum::Release:
            // The distance is not tested again, so a swipe dragged back to its start still counts.
            // One released at 40 units, before the eager limit, fires both commands here.
            if (!meta.IsSwiping) break;
            _swipe.Execute(MakeSwipe(pointer, meta));
            if (!meta.IsEagerSwipeFired) _eagerSwipe.Execute(MakeSwipe(pointer, meta));
            meta.IsSwiping = false;
            meta.IsEagerSwipeFired = false;
            break;
    }
}

}  // namespace Mitosa::Battle
