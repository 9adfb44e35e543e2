// The products the game sells in the store.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/sdk/store_service.h"
#include "model/account/shop_model.h"
#include "protocol/packets/out/shop_requests.h"

namespace Mitosa::Platform {

struct StoreProductEntry {
    std::string_view InternalId;
    StoreProductType Type;
    std::string_view GooglePlayId;
    std::string_view AppStoreId;
};

namespace StoreProducts {
inline constexpr std::string_view Skins = "skins";
inline constexpr std::string_view SmallCoins = "smallIcons";
inline constexpr std::string_view MediumCoins = "mediumIcons";

/// In the order the store is told of them.
std::span<const StoreProductEntry> All();
/// The product of a boost or a coin pack; none for a value that is no store product.
std::optional<std::string_view> ForBoost(Net::BoostTypeEnum type);
std::optional<std::string_view> ForCoins(Model::CoinsShopTypeEnum type);
/// The internal id of a product named by any of its ids; none when no product has it.
std::optional<std::string_view> InternalIdOf(std::string_view anyId);
}  // namespace StoreProducts

}  // namespace Mitosa::Platform
