/*
 * Feeds the wallet header's model from two live values: each balance change goes through a
 * half-second count, while the best mass is written as text at once. The coin target is registered
 * with the particle manager only between activation and deactivation.
 */
#include "screens/shop/ui_wallet_header.h"

#include <cstdlib>
#include <string>

namespace Mitosa::UI {

void UIWalletHeaderController::Dispose() {
    _coinsTween.Kill();
    UIBaseController::Dispose();
}

void UIWalletHeaderController::OnModelSet() {
    _account->Coins.Subscribe([this](std::int32_t coins) { SmoothCoins(coins); }).AddTo(Disposables);
    _game->MaxMass.Subscribe([this](std::int32_t mass) { Model->ScoreText.SetValue(std::to_string(mass)); })
        .AddTo(Disposables);
}

void UIWalletHeaderController::Configure(bool scoreEnabled) {
    Model->ScoreEnabled.SetValue(scoreEnabled);
    Model->HeaderSide.SetValue(scoreEnabled ? 0.0f : 1.0f);
}

void UIWalletHeaderController::SmoothCoins(std::int32_t newValue) {
    // The old count must stop first, or both would write the amount. The new one starts from the
    // number on screen: a count from 100 to 200 stopped at 150 goes on from 150.
    _coinsTween.Kill();
    const std::int32_t shown = Model->CoinsAmount.Value();
    // In 64 bits: the balance comes from the server, and the distance between two such numbers may not fit.
    if (std::llabs(static_cast<long long>(newValue) - shown) < 2) {
        Model->CoinsAmount.SetValue(newValue);
        return;
    }
    _coinsTween = Tweens::Current().Int(shown, newValue, kCountSeconds,
                                        [this](int value) { Model->CoinsAmount.SetValue(value); });
}

void UIWalletHeaderController::OnAfterActivate() {
    _particles->RegisterTarget(kCoinsKey, Model->CoinsTarget.Value());
}

void UIWalletHeaderController::OnAfterDeactivate() {
    _particles->UnregisterTarget(kCoinsKey, Model->CoinsTarget.Value());
}

}  // namespace Mitosa::UI
