// Outgoing packets of the shop.
#pragma once

#include <cstdint>

#include "engine/base/enum.h"
#include "protocol/ids/skins.h"
#include "protocol/packets/out/request_of.h"

namespace Mitosa::Net {

enum class ShopItemGroupEnum : std::uint8_t { CoinsVideo = 0, Boost = 1, Smile = 2, Skin = 3, Coins = 4 };
REFLECT_ENUM(ShopItemGroupEnum, CoinsVideo, Boost, Smile, Skin, Coins)

enum class BoostTypeEnum : std::int32_t { ExtraMass = 0, Union = 1, ShowMass = 2 };
REFLECT_ENUM(BoostTypeEnum, ExtraMass, Union, ShowMass)

/// A purchase. Boosts, emoticons and skins carry the item as an i32; other actions carry nothing.
class RequestBuy final : public RequestOf<0x01, 0x05> {
public:
    explicit RequestBuy(PlayerSkinEnum skin);
    explicit RequestBuy(MassSkinEnum smile);
    explicit RequestBuy(BoostTypeEnum boost);
    explicit RequestBuy(ShopItemGroupEnum action);

protected:
    void WriteFields(NetOutputStream& stream) const override;

private:
    RequestBuy(ShopItemGroupEnum action, std::int32_t item) : _action(action), _item(item) {}

    ShopItemGroupEnum _action;
    std::int32_t _item;
};

}  // namespace Mitosa::Net
