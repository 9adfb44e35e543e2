// The game's analytics vocabulary: the shop's events and the user properties of the control settings.
#pragma once

#include <optional>
#include <string>

#include "model/account/player_skins_model.h"
#include "protocol/ids/skins.h"
#include "protocol/packets/out/shop_requests.h"
#include "services/analytics/analytics_events.h"

namespace Mitosa::Platform {

/// The user properties that describe the player's control settings, sent in this order.
struct ParameterName {
    static constexpr const char* BOOL_TWO_BUTTONS = "ControlsTwoButtons";
    static constexpr const char* BOOL_SUPERFEED = "ControlsSuperfeed";
    static constexpr const char* BOOL_SWAP = "ControlsSwap";
    static constexpr const char* BOOL_FLOATING = "ControlsFloating";
    static constexpr const char* BOOL_HANDBRAKE = "ControlsHandbrake";
};

/// A rewarded video watched to the end: "shop_skin" with the skin's name as data, or "shop_coins" with none.
class RewardedAd final : public AnalyticsEventBase {
public:
    RewardedAd(std::string placement, std::optional<std::string> data);
};

class ShopBoostSoftBought final : public AnalyticsEventBase {
public:
    explicit ShopBoostSoftBought(Net::BoostTypeEnum type);
};

class ShopMassSoftBought final : public AnalyticsEventBase {
public:
    explicit ShopMassSoftBought(Net::MassSkinEnum skin);
};

class ShopSkinAdsBought final : public AnalyticsEventBase {
public:
    explicit ShopSkinAdsBought(const Model::PlayerSkinsModel::SkinData& data);
};

}  // namespace Mitosa::Platform
