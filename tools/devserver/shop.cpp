/*
 * Sells game items for coins and honours store receipts, both against one fixed table of offers.
 * `Buy` takes an offer by group and item, checks it and charges coins; `CheckReceipt` starts from
 * a purchase's JSON and maps its product id to an offer. Both end in `Grant`, which alone applies
 * an offer to the caller's coins and belongings. The module keeps no player state of its own:
 * callers pass it in by reference and it is changed in place. `CatalogueJson` publishes the same
 * table, so what is shown and what is charged agree.
 */
#include "devserver/shop.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/base/json.h"

namespace Mitosa::DevServer::Shop {
namespace {

constexpr std::int32_t kWeek = 7 * 24 * 3600;
constexpr std::int32_t kHour = 3600;
constexpr std::int32_t kSmallPack = 1;
constexpr std::int32_t kMediumPack = 2;

// Built on the first call and never changed after, so the pointers that `FindOffer` gives into it
// stay valid. Coin packs have price 0 because the store takes the payment.
const std::vector<Offer>& Offers() {
    static const std::vector<Offer> offers{
        {OfferGroup::CoinsVideo, 0, 0, 50, 0},      {OfferGroup::Boost, 0, 300, 0, kHour},
        {OfferGroup::Boost, 1, 300, 0, kHour},      {OfferGroup::Boost, 2, 200, 0, kHour},
        {OfferGroup::Smile, 1, 100, 10, 0},         {OfferGroup::Smile, 2, 100, 10, 0},
        {OfferGroup::Smile, 9, 150, 10, 0},         {OfferGroup::Smile, 12, 150, 10, 0},
        {OfferGroup::Skin, 1, 500, 0, kWeek},       {OfferGroup::Skin, 2, 500, 0, kWeek},
        {OfferGroup::Skin, 3, 700, 0, kWeek},       {OfferGroup::Skin, 16, 900, 0, kWeek},
        {OfferGroup::Coins, kSmallPack, 0, 500, 0}, {OfferGroup::Coins, kMediumPack, 0, 1500, 0},
    };
    return offers;
}

/// The store's product ids of what the sandbox store sells, and what each grants.
struct StoreProduct {
    std::string_view Sku;
    OfferGroup Group;
    // An id of the offer in `Group`, or negative for the product that unlocks the skins and has no
    // offer in the table.
    std::int32_t ItemId;
};
constexpr std::array<StoreProduct, 6> kStoreProducts{{
    {"mitosa.unlimitedskins", OfferGroup::Skin, -1},
    {"mitosa.massboost", OfferGroup::Boost, 0},
    {"mitosa.unionboost", OfferGroup::Boost, 1},
    {"mitosa.showmass", OfferGroup::Boost, 2},
    {"mitosa.smallcoinspack", OfferGroup::Coins, kSmallPack},
    {"mitosa.mediumcoinspack", OfferGroup::Coins, kMediumPack},
}};

constexpr std::string_view kSandboxSignature = "sandbox";

std::string_view GroupName(OfferGroup group) {
    switch (group) {
        case OfferGroup::CoinsVideo:
            return "video";
        case OfferGroup::Boost:
            return "boosts";
        case OfferGroup::Smile:
            return "smiles";
        case OfferGroup::Skin:
            return "skins";
        case OfferGroup::Coins:
            return "coins";
    }
    // Reached only by a value that matches no enumerator, which a cast from a number can produce.
    return "other";
}

// Neither checks nor charges anything; callers must have done both.
void Grant(std::int32_t& coins, Belongings& belongings, const Offer& offer) {
    switch (offer.Group) {
        case OfferGroup::CoinsVideo:
            coins += offer.Amount;
            belongings.VideosLeft = std::max(0, belongings.VideosLeft - 1);
            break;
        case OfferGroup::Coins:
            coins += offer.Amount;
            break;
        case OfferGroup::Boost: {
            // A boost bought while it works runs on for as long again.
            auto& end = belongings.BoostEnds[static_cast<std::size_t>(offer.ItemId)];
            // With 10 minutes left, another hour gives 70. A boost that has run out counts from
            // now, not from its old end. The item id is the slot in `BoostEnds`, so boost offers
            // use ids 0 to 2.
            end = std::max(end, std::chrono::steady_clock::now()) + std::chrono::seconds(offer.Time);
            break;
        }
        case OfferGroup::Smile: {
            std::int16_t& uses = belongings.Smiles[static_cast<std::int16_t>(offer.ItemId)];
            // The sum is made in 32 bits and capped before narrowing: 32760 + 10 gives 32767
            // instead of wrapping to a negative count.
            uses = static_cast<std::int16_t>(std::min<std::int32_t>(uses + offer.Amount, INT16_MAX));
            break;
        }
        case OfferGroup::Skin:
            // The time is set, not added: a second purchase puts the skin back to a full week.
            belongings.Skins[static_cast<std::int16_t>(offer.ItemId)] = offer.Time;
            break;
    }
}

std::string TextMember(const Json& object, const char* name) {
    // A missing member and one of another type both give an empty string. `CheckReceipt` refuses
    // an empty order id, and an empty product id matches no product.
    const auto member = object.find(name);
    return member != object.end() && member->is_string() ? member->get<std::string>() : std::string();
}

}  // namespace

std::array<std::int32_t, 3> BoostSecondsLeft(const Belongings& belongings) {
    std::array<std::int32_t, 3> left{};
    const auto now = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < left.size(); ++i) {
        // Rounded up, so a boost with 0.2 seconds left still shows 1 and zero means it has ended.
        // Ends in the past come out negative and are clamped to 0.
        const auto seconds = std::chrono::ceil<std::chrono::seconds>(belongings.BoostEnds[i] - now).count();
        left[i] = static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, 0, INT32_MAX));
    }
    return left;
}

std::string CatalogueJson() {
    Json catalogue = Json::object();
    std::map<OfferGroup, int> numbers;
    for (const Offer& offer : Offers()) {
        const std::string group(GroupName(offer.Group));
        if (!catalogue.contains(group)) catalogue[group] = Json::object();
        // Offers are numbered from "0" within their group, in table order. The key is not the item
        // id: smile 12 stands under "3".
        catalogue[group][std::to_string(numbers[offer.Group]++)] = {
            {"goodId", offer.ItemId}, {"goodTypeId", static_cast<int>(offer.Group)},
            {"price", offer.Price},   {"amount", offer.Amount},
            {"time", offer.Time},     {"percent", 0}};
    }
    return DumpJson(catalogue);
}

const Offer* FindOffer(OfferGroup group, std::int32_t itemId) {
    const auto& offers = Offers();
    const auto found = std::ranges::find_if(
        offers, [&](const Offer& offer) { return offer.Group == group && offer.ItemId == itemId; });
    return found == offers.end() ? nullptr : &*found;
}

std::optional<std::string> Buy(std::int32_t& coins, Belongings& belongings, OfferGroup group, std::int32_t itemId) {
    // Must come before the price check, which a pack with price 0 would pass.
    if (group == OfferGroup::Coins) return "coin packs are sold by the store";
    const Offer* offer = FindOffer(group, itemId);
    if (offer == nullptr) return fmt::format("there is no offer {} in group {}", itemId, static_cast<int>(group));
    if (group == OfferGroup::CoinsVideo && belongings.VideosLeft <= 0) return "no videos are left today";
    if (coins < offer->Price) return fmt::format("{} coins do not pay {}", coins, offer->Price);
    // Every refusal returns above this line, so a failed purchase changes neither coins nor
    // belongings. No value means success; a text is the reason for refusal.
    coins -= offer->Price;
    Grant(coins, belongings, *offer);
    return std::nullopt;
}

ReceiptVerdict CheckReceipt(std::string_view purchaseJson, std::string_view signature, std::int32_t& coins,
                            Belongings& belongings, bool refuseAll) {
    ReceiptVerdict verdict;
    const JsonResult parsed = ParseJson(purchaseJson);
    if (!parsed || !parsed.Value.is_object()) return verdict;
    // Filled in before the checks, so that a refused receipt still names its order and product.
    verdict.OrderId = TextMember(parsed.Value, "orderId");
    verdict.Sku = TextMember(parsed.Value, "productId");
    const auto sandbox = parsed.Value.find("sandbox");
    // The type is tested before `get<bool>`, which throws on another type. The text "true" does
    // not count.
    const bool fromSandbox = sandbox != parsed.Value.end() && sandbox->is_boolean() && sandbox->get<bool>();
    const auto product =
        std::ranges::find_if(kStoreProducts, [&](const StoreProduct& entry) { return entry.Sku == verdict.Sku; });
    if (refuseAll || signature != kSandboxSignature || !fromSandbox || verdict.OrderId.empty() ||
        product == kStoreProducts.end()) {
        return verdict;
    }
    verdict.Result = 0;
    // A repeated order is still answered with result 0 but grants nothing more, so a client can
    // send the same receipt again.
    if (!belongings.GrantedOrders.insert(verdict.OrderId).second) return verdict;
    if (product->ItemId < 0) {
        belongings.SkinsUnlocked = true;
    } else if (const Offer* offer = FindOffer(product->Group, product->ItemId)) {
        // The only way a coin pack reaches `Grant`, as `Buy` turns that group away.
        Grant(coins, belongings, *offer);
    }
    return verdict;
}

}  // namespace Mitosa::DevServer::Shop
