// The platform's store-purchase service, as the game's purchases use it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/decimal.h"
#include "engine/base/enum.h"

namespace Mitosa {

enum class StoreProductType : std::int32_t { Consumable = 0, NonConsumable = 1 };
REFLECT_ENUM(StoreProductType, Consumable, NonConsumable)

/// A product the game sells: its own id, its kind and its id in the store.
struct StoreProductDefinition {
    std::string Id;
    StoreProductType Type = StoreProductType::Consumable;
    std::string StoreId;
};

/// A product as the store lists it. The receipt is the store's proof of a purchase: it goes to the game server
/// and nowhere else, never to the log.
struct StoreProductInfo {
    std::string Id;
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

enum class StoreInitFailure : std::int32_t { Unavailable = 0, Failed = 1 };
REFLECT_ENUM(StoreInitFailure, Unavailable, Failed)

/// What the store tells the game. Every call arrives on the main thread.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    /// `Unavailable`: the platform has no store, which is no fault.
    virtual void OnInitializeFailed(StoreInitFailure failure, const std::string& reason) = 0;
    /// A purchase the store holds open until `ConfirmPendingPurchase` names its transaction.
    virtual void ProcessPurchase(const StoreProductInfo& product) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, const std::string& reason) = 0;
    virtual void OnInitialized() = 0;
};

/// One per engine (`PlatformSdk`). Main thread only. The listener is held weakly, so that it may end first.
class IStoreService {
public:
    virtual ~IStoreService() = default;
    /// Answers once through the listener: initialised or failed.
    virtual void Initialize(std::vector<StoreProductDefinition> products, std::weak_ptr<IStoreListener> listener) = 0;
    /// Empty until initialised.
    virtual std::vector<StoreProductInfo> Products() const = 0;
    /// Answers through `ProcessPurchase` or `OnPurchaseFailed`.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    /// Finishes an open transaction; an unknown one is ignored.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
    /// Whether the store restores transactions on request, rather than listing them on its own.
    virtual bool RestoresOnRequest() const = 0;
    /// Calls `done` once with whether the restore went through.
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
};

/// The store where the platform has none: initialisation fails, and so would every purchase.
class UnavailableStoreService final : public IStoreService {
public:
    static constexpr const char* kReason = "No store is available on this platform";

    void Initialize(std::vector<StoreProductDefinition> products, std::weak_ptr<IStoreListener> listener) override;
    std::vector<StoreProductInfo> Products() const override { return {}; }
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& /*transactionId*/) override {}
    bool RestoresOnRequest() const override { return false; }
    void RestoreTransactions(std::function<void(bool)> done) override;

private:
    std::weak_ptr<IStoreListener> _listener;
};

}  // namespace Mitosa
