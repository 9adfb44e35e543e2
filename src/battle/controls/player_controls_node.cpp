/*
 * Turns player input into `InputModel` values along two paths. The tick polls the move and look
 * actions, picks between them and the last mouse position, writes the steering, and stores the aim
 * point that the buttons use later. Button notifications and double taps end in `SplitAction` or,
 * through the rate limiter, in `FeedAction`. The input set lives from activation to deactivation,
 * and without it the tick does nothing.
 */
#include "battle/controls/player_controls_node.h"

#include "core/app/config.h"
#include "engine/base/frame_time.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "foundation/rx/operators/combine.h"

namespace Mitosa::Battle {
namespace {

/// A squared length below this is no direction at all.
constexpr float kZeroLengthSqr = 1e-10f;

bool IsZero(Vector2 axis) {
    return glm::dot(axis, axis) < kZeroLengthSqr;
}

Vector2 ScreenSize() {
    const Screen& screen = Screen::Current();
    return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

}  // namespace

// The helpers form a chain: the processor turns one tap into up to four limiter calls, and each
// call that passes runs `FeedAction` and counts toward the 35 a second. With 12 passed in the last
// 0.25 s the burst share is 12 / 8.75 = 1.37, so the next is dropped with a chance of about 0.12.
PlayerControlsNode::PlayerControlsNode()
    : _feedRateLimiter(kFeedsPerSecond,
                       [this](Vector2 point) {
                           if (_inputModel) _inputModel->FeedAction.Execute(point);
                       }),
      _superFeedProcessor(kMaxFeedMultiplier, [this](Vector2 point, int feeds) {
          for (int i = 0; i < feeds; ++i) _feedRateLimiter.TryInvoke(point);
      }) {}

PlayerControlsNode::~PlayerControlsNode() {
    _pressed.Dispose();
    DropInputSet();
}

void PlayerControlsNode::OnConstruct() {}

void PlayerControlsNode::OnAfterActivate() {
    _inputSystem = std::make_unique<PlayerControls>();
    _controlsSettings = &_storage->Get<Storage::GameControlsStorage>();
    Rx::CombineLatest(_controlsSettings->ControlsV2, _inputModel->MultiActionMode,
                      [](bool twoButtons, Model::InputModel::MultiActionModeEnum mode) {
                          // With two buttons on, a double tap feeds whatever the mode; with the
                          // setting off, the mode decides.
                          return !twoButtons && mode == Model::InputModel::MultiActionModeEnum::Split;
                      })
        .Subscribe([this](bool split) { _currentActionIsSplit.SetValue(split); })
        .AddTo(DeactivateDisposables);
    _inputSystem->Enable();
    _inputSystem->SetCallbacks(this);
    // Ends an earlier subscription first: with two alive, one press would run the handler twice,
    // and the second run would take it for a double tap.
    _pressed.Dispose();
    _pressed = _pointerInput->Pressed.Subscribe([this](const Model::PointerData& pointer) { PointerPressed(pointer); });
    _pointerInput->GetPrimaryPointer()
        .Subscribe([this](const Model::PrimaryPointer& pointer) { Primary(pointer); })
        .AddTo(DeactivateDisposables);
}

void PlayerControlsNode::OnAfterDeactivate() {
    _pressed.Dispose();
    _pressed = {};
    DropInputSet();
    _isPrimaryPointerPerforming = false;
    if (_inputModel) _inputModel->MoveAxis.SetValue(Vector2(0.0f));
    // A direction kept after the stick's release would otherwise steer the cells again on the next
    // activation.
    _inputSystemMoveAxis = Vector2(0.0f);
    _primaryPointerMoveAxis = Vector2(0.0f);
}

void PlayerControlsNode::OnDispose() {
    _pressed.Dispose();
    DropInputSet();
}

// Detaches the listener before disabling, so that nothing reported during the shutdown reaches
// this node. The null check lets deactivation, disposal and the destructor each call it.
void PlayerControlsNode::DropInputSet() {
    if (!_inputSystem) return;
    _inputSystem->SetCallbacks(nullptr);
    _inputSystem->Disable();
    _inputSystem.reset();
}

Camera* PlayerControlsNode::BattleCamera() const {
    if (!_cameraModel) return nullptr;
    SceneObject* object = _cameraModel->BattleCamera.Get();
    return object ? object->GetComponent<Camera>() : nullptr;
}

Vector2 PlayerControlsNode::ScreenToWorld(Vector2 screen) const {
    const Camera* camera = BattleCamera();
    return camera ? camera->ScreenToWorld(screen) : screen;
}

// Records the mouse state for the tick to apply. On a screen 1080 high the unit is 270 pixels: a
// pointer 135 pixels from the centre gives an axis of length 0.5, and from 270 pixels on the
// length stays 1.
void PlayerControlsNode::Primary(const Model::PrimaryPointer& pointer) {
    if (pointer.InputId != Model::PointerInputConstants::LeftMouseInputId || pointer.IsOverUI()) return;
    const Vector2 size = ScreenSize();
    const float unit = size.y * kMouseFullAxisShare;
    _isPrimaryPointerPerforming = true;
    _primaryPointerScreenPosition = pointer.Position;
    _primaryPointerMoveAxis = unit > 0.0f ? (pointer.Position - size * 0.5f) / unit : Vector2(0.0f);
    if (glm::dot(_primaryPointerMoveAxis, _primaryPointerMoveAxis) > 1.0f) {
        _primaryPointerMoveAxis = Normalized(_primaryPointerMoveAxis);
    }
}

void PlayerControlsNode::Tick(float /*deltaTime*/, float /*unscaledDeltaTime*/) {
    if (!_inputSystem || !_inputModel) return;
    const InputAction& move = _inputSystem->Action("Move");
    if (move.IsInProgress()) {
        _inputSystemMoveAxis = move.ReadValue<Vector2>();
        _isInputSystemMovePerforming = true;
    } else if (_isInputSystemMovePerforming) {
        // The flag makes the release handled once. Without the hand brake, a last axis of length
        // 0.6 is kept and one of 0.15 is cleared.
        _isInputSystemMovePerforming = false;
        // Without the hand brake the cells keep going the way the stick last pointed.
        const bool handBrake = _controlsSettings && _controlsSettings->HandBrake.Value();
        if (handBrake || Magnitude(_inputSystemMoveAxis) < kKeptAxisMinLength) _inputSystemMoveAxis = Vector2(0.0f);
    }
    const InputAction& look = _inputSystem->Action("Look");
    if (look.IsInProgress()) {
        _inputSystemLookAxis = look.ReadValue<Vector2>();
        _isInputSystemLookPerforming = true;
    } else if (_isInputSystemLookPerforming) {
        _isInputSystemLookPerforming = false;
        _inputSystemLookAxis = Vector2(0.0f);
    }

    const Vector2 size = ScreenSize();
    const Vector2 centre = size * 0.5f;
    const float height = size.y;
    Vector2 moveWorldPoint;
    // The mouse steers while neither action is in progress. Once the other branch clears the flag,
    // it takes a new pointer event to give the mouse control again.
    if (!_isInputSystemMovePerforming && !_isInputSystemLookPerforming && _isPrimaryPointerPerforming) {
        // Converted anew in each tick, because the camera can move while the pointer rests.
        _shootSplitWorldPoint = ScreenToWorld(_primaryPointerScreenPosition);
        moveWorldPoint = ScreenToWorld(centre + Normalized(_primaryPointerMoveAxis) * height);
        _inputModel->MoveAxis.SetValue(_primaryPointerMoveAxis);
    } else {
        _isPrimaryPointerPerforming = false;
        const bool moving = !IsZero(_inputSystemMoveAxis);
        moveWorldPoint = ScreenToWorld(moving ? centre + Normalized(_inputSystemMoveAxis) * height : centre);
        // The aim follows the look axis first, then the movement; with neither, it stays at the
        // last point, so a button still has a target.
        if (!IsZero(_inputSystemLookAxis)) {
            _shootSplitWorldPoint = ScreenToWorld(centre + Normalized(_inputSystemLookAxis) * height * kLookReachShare);
        } else if (moving) {
            _shootSplitWorldPoint = moveWorldPoint;
        }
        _inputModel->MoveAxis.SetValue(_inputSystemMoveAxis);
    }
    _inputModel->MoveWorldPoint.SetValue(moveWorldPoint);
}

// Unscaled time keeps the double-tap window independent of the game's time scale. A press over the
// interface neither acts nor opens the window.
void PlayerControlsNode::PointerPressed(const Model::PointerData& pointer) {
    if (pointer.IsOverUI()) return;
    const double now = FrameTime::Current().UnscaledTime;
    if (now < _doubleClickTimeWindow) {
        const Vector2 point = ScreenToWorld(pointer.Position);
        if (_currentActionIsSplit.Value()) {
            if (_inputModel) _inputModel->SplitAction.Execute(point);
        } else {
            Feed(point);
        }
    }
    // Every board press opens the window again, so that a quick triple tap acts twice.
    _doubleClickTimeWindow = now + static_cast<double>(Core::Config::CLICK_DELAY);
}

void PlayerControlsNode::Feed(Vector2 worldPoint) {
    if (_controlsSettings && _controlsSettings->Superfeed.Value()) {
        _superFeedProcessor.Invoke(worldPoint, 1);
    } else {
        _feedRateLimiter.TryInvoke(worldPoint);
    }
}

void PlayerControlsNode::OnAction(const InputActionContext& context) {
    if (!context.Performed()) return;
    const std::string& name = context.Action().Name();
    if (name == "Shoot") {
        OnShoot();
    } else if (name == "ShootFast") {
        OnShootFast();
    } else if (name == "Split") {
        OnSplit();
    } else if (name == "SplitFast") {
        OnSplitFast();
    }
    // "Move" and "Look" are read in the tick.
}

void PlayerControlsNode::OnShoot() {
    Feed(_shootSplitWorldPoint);
}

// 100 taps less the two plain ones clamp to 4 feeds, and the stored streak clamps to 6. A
// super-feed tap within the next 0.18 s therefore also asks for 4, as 1 + 6 - 2 = 5 clamps to 4.
// The limiter may still drop some.
void PlayerControlsNode::OnShootFast() {
    // The fast button feeds the most whatever the super-feed setting.
    _superFeedProcessor.Invoke(_shootSplitWorldPoint, kFastFeedIncrement);
}

void PlayerControlsNode::OnSplit() {
    if (_inputModel) _inputModel->SplitAction.Execute(_shootSplitWorldPoint);
}

void PlayerControlsNode::OnSplitFast() {
    OnSplit();
    OnSplit();
}

}  // namespace Mitosa::Battle
