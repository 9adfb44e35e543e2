/*
 * Renders a shop offer as one line of text, filling numbered placeholders by position.
 */
#include "model/account/shop_model.h"

#include "engine/base/format.h"

namespace Mitosa::Model {

std::string ShopModel::ShopEntry::ToString() const {
    return Format("ShopEntry({0}, {1}, {2}, {3}, {4})", ItemId, ItemGroup, Amount, Time, Percent);
}

}  // namespace Mitosa::Model
