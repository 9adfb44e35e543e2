/*
 * Gives each shop event its fixed name and stores the details as string parameters, with enum
 * values written by name.
 */
#include "services/analytics/game_events.h"

#include "engine/base/enum.h"

namespace Mitosa::Platform {

RewardedAd::RewardedAd(std::string placement, std::optional<std::string> data) : AnalyticsEventBase("rewarded_ads") {
    AddString("placement", std::move(placement));
    // Without a value the parameter is left out altogether, not sent as empty text, so
    // "shop_coins" carries its placement alone.
    if (data) AddString("data", std::move(*data));
}

ShopBoostSoftBought::ShopBoostSoftBought(Net::BoostTypeEnum type) : AnalyticsEventBase("shop_boost_soft") {
    AddString("type", EnumName(type));
}

ShopMassSoftBought::ShopMassSoftBought(Net::MassSkinEnum skin) : AnalyticsEventBase("shop_mass_soft") {
    AddString("type", EnumName(skin));
}

ShopSkinAdsBought::ShopSkinAdsBought(const Model::PlayerSkinsModel::SkinData& data)
    : AnalyticsEventBase("shop_skin_ads") {
    AddString("skin", EnumName(data.Skin));
}

}  // namespace Mitosa::Platform
