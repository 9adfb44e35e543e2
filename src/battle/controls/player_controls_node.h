// The battle controls: the player's input becomes steering, splits and feeds.
#pragma once

#include <memory>

#include "battle/controls/action_rate_limiter.h"
#include "battle/controls/super_feed_processor.h"
#include "battle/input/input_sets.h"
#include "core/nodes/node.h"
#include "engine/base/disposable.h"
#include "foundation/rx/reactive_property.h"
#include "model/facades/pointer_input.h"
#include "model/room/camera_models.h"
#include "model/room/input_model.h"
#include "storage/game_controls_storage.h"
#include "storage/local_storage.h"

namespace Mitosa {
class Camera;
}

namespace Mitosa::Battle {

/// Writes the player's steering and actions into `InputModel`. Steering comes from the battle set's move action
/// (keys, a gamepad's left stick, the on-screen joystick) or, while those rest, from the mouse's place against the
/// screen's centre; splits and feeds from the set's buttons, aimed by the look action (the right stick), and from
/// double taps on the board, aimed where the tap is. Feeds pass a rate limiter, and with the super-feed setting a
/// streak of taps feeds several times. Inactive until the battle state switches it on; every activation makes a
/// fresh battle set, every deactivation destroys it and stops the cells. Main thread only.
class PlayerControlsNode final : public Core::Node, public IInputActionListener {
public:
    static constexpr int kFeedsPerSecond = 35;
    static constexpr int kMaxFeedMultiplier = 4;
    /// `OnShootFast` asks for more than the whole streak, so that it always feeds the most.
    static constexpr int kFastFeedIncrement = 100;
    /// A released stick shorter than this stops the cells even without the hand brake.
    static constexpr float kKeptAxisMinLength = 0.2f;
    /// The mouse steers at full speed this share of the screen's height away from the centre.
    static constexpr float kMouseFullAxisShare = 0.25f;
    /// The look axis aims this share of the screen's height away from the centre.
    static constexpr float kLookReachShare = 1.0f / 3.0f;

    PlayerControlsNode();
    ~PlayerControlsNode() override;

    void Tick(float deltaTime, float unscaledDeltaTime) override;

    /// The battle set's listener: acts on the performed notifications of its buttons.
    void OnAction(const InputActionContext& context) override;
    void OnShoot();
    void OnShootFast();
    void OnSplit();
    void OnSplitFast();

    /// Mouse steering: the mouse, away from the user interface, sets the steering axis.
    void Primary(const Model::PrimaryPointer& pointer);
    /// The double tap on the board.
    void PointerPressed(const Model::PointerData& pointer);

    /// Where the set's splits and feeds go.
    Vector2 ShootSplitWorldPoint() const { return _shootSplitWorldPoint; }
    bool IsMouseSteering() const { return _isPrimaryPointerPerforming; }
    /// Whether a double tap splits rather than feeds.
    bool CurrentActionIsSplit() const { return _currentActionIsSplit.Value(); }
    /// Null while inactive.
    PlayerControls* InputSet() const { return _inputSystem.get(); }

protected:
    void OnConstruct() override;
    void OnAfterActivate() override;
    void OnAfterDeactivate() override;
    void OnDispose() override;

private:
    /// The battle camera, or null when there is none.
    Camera* BattleCamera() const;
    /// The battle camera's world point under a screen point; the screen point itself without a camera.
    Vector2 ScreenToWorld(Vector2 screen) const;
    void Feed(Vector2 worldPoint);
    void DropInputSet();

    Injected<Model::CameraModel> _cameraModel;
    Injected<Model::InputModel> _inputModel;
    Injected<Model::IPointerInput> _pointerInput;
    Injected<Storage::ILocalStorage> _storage;

    Storage::GameControlsStorage* _controlsSettings = nullptr;
    std::unique_ptr<PlayerControls> _inputSystem;
    Rx::ReactiveProperty<bool> _currentActionIsSplit{false};
    DisposableHandle _pressed;

    Vector2 _inputSystemMoveAxis{0.0f};
    Vector2 _inputSystemLookAxis{0.0f};
    bool _isInputSystemMovePerforming = false;
    bool _isInputSystemLookPerforming = false;
    Vector2 _primaryPointerMoveAxis{0.0f};
    Vector2 _primaryPointerScreenPosition{0.0f};
    bool _isPrimaryPointerPerforming = false;
    Vector2 _shootSplitWorldPoint{0.0f};
    /// Unscaled seconds; a board press before this time is a double tap.
    double _doubleClickTimeWindow = 0.0;

    ActionRateLimiter _feedRateLimiter;
    SuperFeedProcessor _superFeedProcessor;

    REFLECT_INJECTABLE(PlayerControlsNode, (Core::Node), (), (), (_cameraModel, _inputModel, _pointerInput, _storage))
};

}  // namespace Mitosa::Battle
