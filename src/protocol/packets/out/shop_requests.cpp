/*
 * Turns each kind of purchase into a group and an item number, and writes the item just for the
 * groups that have one. The typed constructors pick the group, so a skin cannot go out as a boost.
 */
#include "protocol/packets/out/shop_requests.h"

namespace Mitosa::Net {

RequestBuy::RequestBuy(PlayerSkinEnum skin) : RequestBuy(ShopItemGroupEnum::Skin, static_cast<std::int32_t>(skin)) {}
RequestBuy::RequestBuy(MassSkinEnum smile) : RequestBuy(ShopItemGroupEnum::Smile, static_cast<std::int32_t>(smile)) {}
RequestBuy::RequestBuy(BoostTypeEnum boost) : RequestBuy(ShopItemGroupEnum::Boost, static_cast<std::int32_t>(boost)) {}
// The 0 is a filler that WriteFields leaves out for the two coin groups.
RequestBuy::RequestBuy(ShopItemGroupEnum action) : RequestBuy(action, 0) {}

void RequestBuy::WriteFields(NetOutputStream& stream) const {
    stream.WriteC(static_cast<std::uint8_t>(_action));
    switch (_action) {
        case ShopItemGroupEnum::Boost:
        case ShopItemGroupEnum::Smile:
        case ShopItemGroupEnum::Skin:
            stream.WriteD(_item);
            break;
        case ShopItemGroupEnum::CoinsVideo:
        case ShopItemGroupEnum::Coins:
            break;
    }
}

}  // namespace Mitosa::Net
