/*
 * Turns changes of the own player record into battle events: a record that is set sends
 * "battle_start", one that is cleared sends "battle_end". A second subscription watches the
 * control settings and only raises a dirty flag. OnBattleStart consumes that flag, so changed
 * settings go out just ahead of the next start event.
 */
#include "services/analytics/analytics_node.h"

#include <limits>

#include "engine/base/date_time.h"
#include "services/analytics/analytics_manager.h"
#include "services/analytics/game_events.h"

namespace Mitosa::Platform {
namespace {

/// Seconds as an i32, fraction dropped; a clock that went backwards or a span beyond the range is clamped.
std::int32_t WholeSeconds(double seconds) {
    // Written as a negation so that NaN also gives 0 and does not reach the cast. A span of -3.2
    // gives 0, and 59.9 gives 59 further down.
    if (!(seconds > 0.0)) return 0;
    if (seconds >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(seconds);
}

}  // namespace

void AnalyticsNode::OnAfterActivate() {
    // The first value delivered after each activation is skipped and sends no event.
    _roomModel->Player.Skip(1)
        .Subscribe([this](const std::shared_ptr<Model::Player>& player) {
            if (player) {
                OnBattleStart();
            } else {
                OnBattleEnd();
            }
        })
        .AddTo(DeactivateDisposables);
    // This subscription lives in Disposables and outlasts a deactivation, so the null check keeps
    // a second activation from adding another one.
    if (_settings == nullptr) {
        _settings = &_storage->Get<Storage::GameControlsStorage>();
        _settings->ObserveAnyChange().Subscribe([this] { _controlsSettingsDirty = true; }).AddTo(Disposables);
    }
}

void AnalyticsNode::OnBattleStart() {
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    if (_controlsSettingsDirty && _settings != nullptr) {
        // Cleared before the values are read, so that a change arriving during the sends marks
        // them dirty again.
        _controlsSettingsDirty = false;
        analytics.Set(ParameterName::BOOL_TWO_BUTTONS, _settings->ControlsV2.Value());
        analytics.Set(ParameterName::BOOL_SUPERFEED, _settings->Superfeed.Value());
        analytics.Set(ParameterName::BOOL_SWAP, _settings->SwapControls.Value());
        analytics.Set(ParameterName::BOOL_FLOATING, _settings->FloatingJoystick.Value());
        analytics.Set(ParameterName::BOOL_HANDBRAKE, _settings->HandBrake.Value());
    }
    analytics.ProcessEvent(std::make_shared<CustomEvent>("battle_start"));
}

void AnalyticsNode::OnBattleEnd() {
    const double seconds = (DateTime::UtcNow() - _gameModel->BattleStartTime).TotalSeconds();
    AnalyticsManager::Instance().ProcessEvent(std::make_shared<CustomEvent>(
        "battle_end", EventParameters{std::make_shared<IntEventParameter>("seconds", WholeSeconds(seconds)),
                                      std::make_shared<IntEventParameter>("max_mass", _gameModel->MaxMass.Value())}));
}

}  // namespace Mitosa::Platform
