// The shop's part of a game session: buying with coins, the store's receipts, and the boosts used on entering play.
#include "devserver/game_session.h"
#include "devserver/shop.h"
#include "engine/base/log.h"

namespace Mitosa::DevServer {

void GameSession::Buy(const BuyRequest& buy) {
    if (!_account) return;
    // Checked before the cast, so that no number above Coins reaches the shop as an OfferGroup.
    // Such a request gets no answer.
    if (buy.Group > static_cast<std::uint8_t>(OfferGroup::Coins)) {
        Log::Warning("Player {} asked to buy from an unknown group {}", _playerId, buy.Group);
        return;
    }
    // A value here is the reason for a refusal; an empty one means the item was bought.
    const auto refused = Shop::Buy(_account->Coins, _account->Goods, static_cast<OfferGroup>(buy.Group), buy.ItemId);
    if (refused) {
        Log::Info("Player {} cannot buy {} of group {}: {}", _playerId, buy.ItemId, buy.Group, *refused);
    } else {
        Log::Info("Player {} bought {} of group {}; {} coins left", _playerId, buy.ItemId, buy.Group, _account->Coins);
    }
    // Sent after a refusal too, so the client's view is brought in line with the account either
    // way.
    Send(ServerPackets::MyPlayerInfo(_account->Profile()));
}

void GameSession::SyncInApp(const SyncInAppRequest& sync) {
    if (!_account) return;
    const Shop::ReceiptVerdict verdict =
        Shop::CheckReceipt(sync.Purchase, sync.Signature, _account->Coins, _account->Goods, _world.RefusesReceipts());
    Log::Info("Player {}: store order {} of {} {}", _playerId, verdict.OrderId, verdict.Sku,
              verdict.Result == 0 ? "granted" : "refused");
    // Result 0 means granted. The verdict is queued before the profile, and both go out on a
    // refusal as well.
    Send(ServerPackets::SyncInAppResult(verdict.Sku, verdict.OrderId, verdict.Result));
    Send(ServerPackets::MyPlayerInfo(_account->Profile()));
}

float GameSession::StartMassFactor() const {
    if (!_account) return 1.0f;
    // At exactly 0 seconds left the boost is over and the factor is 1.
    return Shop::BoostSecondsLeft(_account->Goods)[Shop::kExtraMassBoost] > 0 ? Shop::kExtraMassFactor : 1.0f;
}

}  // namespace Mitosa::DevServer
