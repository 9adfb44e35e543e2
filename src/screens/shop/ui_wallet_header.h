// The coin header: the balance, counting to each new value, and in battle the best mass of the battle. Reward
// coins fly to it.
#pragma once

#include <cstdint>

#include "binding/properties.h"
#include "engine/scene/tweens.h"
#include "model/account/account_info_model.h"
#include "model/facades/particle_manager.h"
#include "model/room/game_model.h"
#include "ui/manager/ui_base_controller.h"

namespace Mitosa::UI {

class UIWalletHeaderModel final : public UIBaseCanvasModel {
public:
    /// Where coin particles land; set by the view.
    Binding::TransformProperty CoinsTarget;
    Binding::StringProperty ScoreText;
    Binding::BoolProperty ScoreEnabled;
    /// The number shown.
    Binding::IntProperty CoinsAmount;
    /// The end of the screen's top the header keeps to: 0 beside the battle's menu button, 1 the right edge.
    Binding::FloatProperty HeaderSide{1.0f};

    UILayerEnum Layer() const override { return UILayerEnum::Common; }

    REFLECT_TARGET(UIWalletHeaderModel, (UIBaseCanvasModel),
                   (CoinsTarget, ScoreText, ScoreEnabled, CoinsAmount, HeaderSide), (), ())
};

/// Follows the balance for the whole run, so that it is current whenever the header opens; the coin flows keyed
/// "Gold" fly to it while it is open. The states configure it before they open it.
class UIWalletHeaderController final : public UIBaseController<UIWalletHeaderModel> {
public:
    static constexpr const char* kCoinsKey = "Gold";
    static constexpr double kCountSeconds = 0.5;

    /// Stops the count, which writes into the model.
    void Dispose() override;

    /// Whether the header shows the battle score too, at the top left beside the battle's menu button; else it
    /// shows the coins alone at the top right.
    void Configure(bool scoreEnabled);
    /// Counts from the number shown to `newValue`; a step of one shows at once.
    void SmoothCoins(std::int32_t newValue);

protected:
    void OnModelSet() override;
    void OnAfterActivate() override;
    void OnAfterDeactivate() override;

private:
    Injected<Model::AccountInfoModel> _account;
    Injected<Model::GameModel> _game;
    Injected<Model::IParticleManager> _particles;
    TweenHandle _coinsTween;

    REFLECT_INJECTABLE(UIWalletHeaderController, (UIBaseController<UIWalletHeaderModel>), (), (),
                       (_account, _game, _particles))
};

}  // namespace Mitosa::UI
