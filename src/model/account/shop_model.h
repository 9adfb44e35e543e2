// The shop's catalogue, as the server sends it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/enum.h"
#include "foundation/rx/reactive_dictionary.h"
#include "foundation/rx/reactive_property.h"
#include "model/skins/skin_data.h"
#include "protocol/packets/out/shop_requests.h"

namespace Mitosa::Model {

using Net::ShopItemGroupEnum;

enum class CoinsShopTypeEnum : std::int32_t { Video = 0, SmallPack = 1, MediumPack = 2 };
REFLECT_ENUM(CoinsShopTypeEnum, Video, SmallPack, MediumPack)

class ShopModel {
public:
    /// One offer; its keys in the catalogue's JSON are "goodId", "goodTypeId", "price", "amount", "time" and
    /// "percent".
    struct ShopEntry {
        std::int32_t ItemId = 0;
        ShopItemGroupEnum ItemGroup = ShopItemGroupEnum::CoinsVideo;
        std::int32_t Price = 0;
        std::int32_t Amount = 0;
        std::int32_t Time = 0;
        std::int32_t Percent = 0;

        /// "ShopEntry(3, Skin, 1, 0, 0)": everything but the price.
        std::string ToString() const;
        bool operator==(const ShopEntry&) const = default;
    };

    ShopModel() = default;
    ShopModel(const ShopModel&) = delete;
    ShopModel& operator=(const ShopModel&) = delete;

    /// Rewarded videos left.
    Rx::ReactiveProperty<std::int32_t> VideosLeft{0};
    Rx::ReactiveDictionary<MassSkinEnum, ShopEntry> Emoticons;
    Rx::ReactiveDictionary<PlayerSkinEnum, ShopEntry> PlayerSkins;
    Rx::ReactiveDictionary<Net::BoostTypeEnum, ShopEntry> Boosts;
    /// None until the catalogue offers one.
    Rx::ReactiveProperty<std::optional<ShopEntry>> CoinsVideo;
    Rx::ReactiveDictionary<CoinsShopTypeEnum, ShopEntry> CoinsPremium;
};

}  // namespace Mitosa::Model
