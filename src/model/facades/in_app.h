// What the game asks of the store purchases, and what it reads of a store product.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/decimal.h"
#include "engine/base/enum.h"
#include "engine/base/reflection.h"
#include "model/account/shop_model.h"

namespace Mitosa::Model {

/// The store purchases never answer `Delayed`.
enum class PurchaseResult : std::int32_t { Fail = 0, Success = 1, Delayed = 2 };
REFLECT_ENUM(PurchaseResult, Fail, Success, Delayed)

/// One product as the store lists it. The receipt is the store's proof of a purchase; never log it.
struct StoreProduct {
    /// The game's own id ("skins", "mass", ...).
    std::string InternalId;
    /// The id in the store.
    std::string StoreSpecificId;
    std::optional<std::string> TransactionId;
    std::optional<std::string> Receipt;
    std::string LocalizedTitle;
    std::string LocalizedPriceString;
    std::string LocalizedDescription;
    Decimal LocalizedPrice;
    /// ISO 4217.
    std::string IsoCurrencyCode;

    bool HasReceipt() const { return Receipt.has_value() && !Receipt->empty(); }
};

/// Store purchases, kept in step with the game server: a purchase stays pending at the store until the server
/// has answered for it. Every callback is answered once; a new purchase answers `Fail` to a callback that still
/// waits, and a buy that cannot start answers `Fail` at once.
class IInApp {
public:
    using Callback = std::function<void(PurchaseResult)>;

    virtual ~IInApp() = default;
    virtual void BuyCoins(CoinsShopTypeEnum type, Callback callback) = 0;
    /// None for a type that is no store product, or while the store has not given the price.
    virtual std::optional<std::string> GetCoinsPrice(CoinsShopTypeEnum type) const = 0;
    virtual void BuyBoost(Net::BoostTypeEnum type, Callback callback) = 0;
    virtual std::optional<std::string> GetBoostPrice(Net::BoostTypeEnum type) const = 0;
    virtual void BuyUnlimitedSkins(Callback callback) = 0;
    virtual void Restore() = 0;
    /// Once per run, after the store has loaded: reports every owned product to the game server.
    virtual void SyncNonConsumable() = 0;
    /// The game server's answer for one purchase.
    virtual void RegisterOnServerReply(const std::string& transactionId, const std::string& sku, bool success) = 0;
    REFLECT_INTERFACE(IInApp)
};

}  // namespace Mitosa::Model
