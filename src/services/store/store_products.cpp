/*
 * Keeps the fixed catalogue of store products and translates between the game's enums, the
 * internal ids and the stores' ids. The purchase code registers the list from `All`, buys by the
 * internal ids from `ForBoost` and `ForCoins`, and uses `InternalIdOf` to read an id that the
 * server sends back.
 */
#include "services/store/store_products.h"

#include <array>

namespace Mitosa::Platform::StoreProducts {
namespace {

// The ids in `kBoosts` must each have a row here, or a boost would be bought under an id the store
// was never given.
constexpr std::array<StoreProductEntry, 6> kProducts{{
    {Skins, StoreProductType::NonConsumable, "mitosa.unlimitedskins", "unlimitedskins"},
    {"mass", StoreProductType::Consumable, "mitosa.massboost", "massboost"},
    {"union", StoreProductType::Consumable, "mitosa.unionboost", "unionboost"},
    {"showmass", StoreProductType::Consumable, "mitosa.showmass", "showmass"},
    {SmallCoins, StoreProductType::Consumable, "mitosa.smallcoinspack", "smallcoinspack"},
    {MediumCoins, StoreProductType::Consumable, "mitosa.mediumcoinspack", "mediumcoinspack"},
}};
/// The boosts' products, by `BoostTypeEnum`.
constexpr std::array<std::string_view, 3> kBoosts{"mass", "union", "showmass"};

}  // namespace

std::span<const StoreProductEntry> All() {
    return kProducts;
}

std::optional<std::string_view> ForBoost(Net::BoostTypeEnum type) {
    const auto index = static_cast<std::int64_t>(type);
    // The signed index lets a negative value be caught before it becomes a `size_t`: 1 gives
    // "union", while -1 and 3 give nothing.
    if (index < 0 || index >= static_cast<std::int64_t>(kBoosts.size())) return std::nullopt;
    return kBoosts[static_cast<std::size_t>(index)];
}

std::optional<std::string_view> ForCoins(Model::CoinsShopTypeEnum type) {
    switch (type) {
        case Model::CoinsShopTypeEnum::SmallPack:
            return SmallCoins;
        case Model::CoinsShopTypeEnum::MediumPack:
            return MediumCoins;
        default:
            return std::nullopt;
    }
}

std::optional<std::string_view> InternalIdOf(std::string_view anyId) {
    for (const StoreProductEntry& entry : kProducts) {
        if (anyId == entry.InternalId || anyId == entry.GooglePlayId || anyId == entry.AppStoreId) {
            // The view points into the static table, so it outlives `anyId`. "massboost",
            // "mitosa.massboost" and "mass" all lead to "mass".
            return entry.InternalId;
        }
    }
    return std::nullopt;
}

}  // namespace Mitosa::Platform::StoreProducts
