// The shop of the development server: its catalogue, buying with coins, and the receipts of the sandbox store.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Mitosa::DevServer {

/// The offer groups, numbered as on the wire.
enum class OfferGroup : std::uint8_t { CoinsVideo = 0, Boost = 1, Smile = 2, Skin = 3, Coins = 4 };

/// What an account owns of the shop's goods.
struct Belongings {
    /// Emoticon to uses left.
    std::map<std::int16_t, std::int16_t> Smiles;
    /// Skin to seconds for which it stays unlocked.
    std::map<std::int16_t, std::int32_t> Skins;
    bool SkinsUnlocked = false;
    /// By boost type (extra mass, union, show mass): when it stops working.
    std::array<std::chrono::steady_clock::time_point, 3> BoostEnds{};
    std::int32_t VideosLeft = 3;
    /// The store orders already granted, so that a receipt sent again grants nothing more.
    std::set<std::string> GrantedOrders;
};

struct Offer {
    OfferGroup Group = OfferGroup::Coins;
    std::int32_t ItemId = 0;
    std::int32_t Price = 0;
    /// Coins or emoticon uses given.
    std::int32_t Amount = 0;
    /// For a skin or a boost, the seconds it works.
    std::int32_t Time = 0;
};

namespace Shop {

/// A player who enters play while an extra-mass boost works starts this many times as heavy.
inline constexpr float kExtraMassFactor = 2.0f;
inline constexpr std::size_t kExtraMassBoost = 0;

/// Whole seconds for which each boost still works, as the profile carries them.
std::array<std::int32_t, 3> BoostSecondsLeft(const Belongings& belongings);

/// The catalogue as the client reads it: groups of numbered offers.
std::string CatalogueJson();
const Offer* FindOffer(OfferGroup group, std::int32_t itemId);

/// Takes the price from `coins` and gives the goods; nothing changes when the offer is unknown or too dear, and
/// the reason is given back.
std::optional<std::string> Buy(std::int32_t& coins, Belongings& belongings, OfferGroup group, std::int32_t itemId);

/// The store's verdict on a receipt: 0 granted, 1 a wrong signature. Only the sandbox store's receipts are
/// accepted, each order once; the order and the product come back for the answer.
struct ReceiptVerdict {
    std::int32_t Result = 1;
    std::string OrderId;
    std::string Sku;
};
ReceiptVerdict CheckReceipt(std::string_view purchaseJson, std::string_view signature, std::int32_t& coins,
                            Belongings& belongings, bool refuseAll = false);

}  // namespace Shop
}  // namespace Mitosa::DevServer
