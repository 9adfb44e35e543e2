/*
 * Runs a purchase from the shop through the store and the game server to the caller's callback.
 * `BuySku` records the waiting purchase and starts it; the store reports back through
 * `StoreListener`, `RegisterOnServer` sends the receipt, and `RegisterOnServerReply` confirms the
 * purchase and answers. `_pendingProducts` links a server reply to its product, while `_waiting`
 * links it to the callback. Nothing can be bought until `OnInitialized` has set `_loaded`.
 */
#include "services/store/in_app_node.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/sdk/platform_sdk.h"
#include "net/manager/network_manager_api.h"
#include "protocol/packets/out/purchase_requests.h"
#include "services/analytics/analytics_manager.h"
#include "services/store/store_products.h"

namespace Mitosa::Platform {

using Model::PurchaseResult;

/// The store's view of the node; it lives exactly as long as the node, so the store's weak hold expires with it.
class InAppNode::StoreListener final : public IStoreListener {
public:
    explicit StoreListener(InAppNode& node) : _node(node) {}
    void OnInitializeFailed(StoreInitFailure failure, const std::string& reason) override {
        _node.OnInitializeFailed(failure, reason);
    }
    void ProcessPurchase(const StoreProductInfo& product) override { _node.ProcessPurchase(product); }
    void OnPurchaseFailed(const std::string& productId, const std::string& /*reason*/) override {
        _node.OnPurchaseFailed(productId);
    }
    void OnInitialized() override { _node.OnInitialized(); }

private:
    InAppNode& _node;
};

// The listener only stores the reference, so it may be built while the node's other members are
// not yet constructed.
InAppNode::InAppNode() : _listener(std::make_shared<StoreListener>(*this)) {}

InAppNode::~InAppNode() = default;

void InAppNode::OnConstruct() {
    RegisterInParent(this);
}

void InAppNode::OnAfterActivate() {
    // The store is initialised at most once, even if the node is activated again.
    if (_init) return;
    _init = true;
    std::vector<StoreProductDefinition> products;
    for (const StoreProductEntry& entry : StoreProducts::All()) {
        products.push_back({std::string(entry.InternalId), entry.Type, std::string(entry.GooglePlayId)});
    }
    // `_store` is set before `Initialize`, because `OnInitialized` reads it and may be called from
    // inside that call.
    _store = &PlatformSdk::Current().Store();
    _store->Initialize(std::move(products), _listener);
}

void InAppNode::OnInitialized() {
    // From here on `BuySku` and `SyncNonConsumable` do their work, and both rely on `_loaded` to
    // mean that `_store` is set. After a failed initialisation it stays false, so purchases are
    // answered with Fail at once.
    _loaded = true;
    for (const StoreProductInfo& product : _store->Products()) {
        _productTitle[product.Id] = product.LocalizedTitle;
        _productPrice[product.Id] = product.LocalizedPriceString;
        _productDesc[product.Id] = product.LocalizedDescription;
    }
}

void InAppNode::OnInitializeFailed(StoreInitFailure failure, const std::string& reason) {
    // Where the platform has no store at all, the shop says so; only a store that failed is a fault.
    if (failure == StoreInitFailure::Unavailable) {
        Log::Info("IAP unavailable: {}", reason);
    } else {
        Log::Error("IAP Init failed");
        Log::Info("IAP Init failure reason: {}", reason);
    }
}

void InAppNode::BuyCoins(Model::CoinsShopTypeEnum type, Callback callback) {
    const std::optional<std::string_view> product = StoreProducts::ForCoins(type);
    if (!product) {
        Log::Error("Unknown coins type: {}", EnumName(type));
        // An unknown type is answered here and leaves a purchase that is already waiting
        // untouched.
        Call(std::move(callback), PurchaseResult::Fail);
        return;
    }
    BuySku(*product, std::move(callback));
}

std::optional<std::string> InAppNode::GetCoinsPrice(Model::CoinsShopTypeEnum type) const {
    return PriceOf(StoreProducts::ForCoins(type));
}

void InAppNode::BuyBoost(Net::BoostTypeEnum type, Callback callback) {
    const std::optional<std::string_view> product = StoreProducts::ForBoost(type);
    if (!product) {
        Log::Error("Unknown boost type: {}", EnumName(type));
        Call(std::move(callback), PurchaseResult::Fail);
        return;
    }
    BuySku(*product, std::move(callback));
}

std::optional<std::string> InAppNode::GetBoostPrice(Net::BoostTypeEnum type) const {
    return PriceOf(StoreProducts::ForBoost(type));
}

void InAppNode::BuyUnlimitedSkins(Callback callback) {
    BuySku(StoreProducts::Skins, std::move(callback));
}

// Gives nothing both for a type without a product and for a product the store has not listed,
// which includes the whole time before the store is ready. The map's transparent comparison finds
// a `string_view` without building a string.
std::optional<std::string> InAppNode::PriceOf(std::optional<std::string_view> productId) const {
    if (!productId) return std::nullopt;
    const auto price = _productPrice.find(*productId);
    if (price == _productPrice.end()) return std::nullopt;
    return price->second;
}

void InAppNode::BuySku(std::string_view productId, Callback callback) {
    if (!_loaded) {
        Log::Warning("IAP purchase failed: the store is not ready");
        Call(std::move(callback), PurchaseResult::Fail);
        return;
    }
    // One callback waits at a time: the one it replaces is answered now, so that it is answered at all.
    if (_waiting) {
        Callback replaced = std::move(_waiting->OnResult);
        _waiting.reset();
        Call(std::move(replaced), PurchaseResult::Fail);
    }
    // The purchase is recorded and the screen blocked before the store is called, so a store that
    // reports back at once finds the waiting purchase, and `Answer` has a block to release. The
    // transaction is still unknown and stays empty until `ProcessPurchase` fills it in.
    _waiting = WaitingPurchase{std::string(productId), std::nullopt, std::move(callback), true};
    _screenBlock->FeedBlock(kPurchaseBlockSeconds, "Processing");
    _store->InitiatePurchase(std::string(productId));
}

void InAppNode::ProcessPurchase(const StoreProductInfo& product) {
    // The first report for the waited product ties the callback to that transaction. If "mass" is
    // waiting and the store reports it as T1, a later report of "mass" as T2 does not replace T1,
    // and a reply for T2 no longer answers the callback. A missing id is kept as an empty string,
    // which also counts as set.
    if (_waiting && _waiting->ProductId == product.Id && !_waiting->TransactionId) {
        _waiting->TransactionId = product.TransactionId.value_or(std::string());
    }
    // Purchases that no callback waits for go to the server as well.
    RegisterOnServer(product);
}

void InAppNode::OnPurchaseFailed(const std::string& productId) {
    Log::Warning("IAP purchase failed");
    // A failure without a product id is taken to be about the waiting purchase. With "union"
    // waiting, a failure for "union" or for an empty id answers Fail, while one for "mass" is only
    // logged.
    if (_waiting && (productId.empty() || _waiting->ProductId == productId)) Answer(PurchaseResult::Fail);
}

void InAppNode::RegisterOnServer(const StoreProductInfo& product) {
    const std::string transactionId = product.TransactionId.value_or(std::string());
    auto purchase = Net::GooglePurchase::FromReceipt(product.Receipt.value_or(std::string()), transactionId,
                                                     product.StoreSpecificId);
    // The variant holds a string when the receipt could not be read. Such a purchase never becomes
    // pending and is not confirmed at the store.
    if (std::holds_alternative<std::string>(purchase)) {
        // What is wrong is not told: a parser's message may quote the receipt.
        Log::Error("Purchase sync SKU: {} order: {} not sent: its receipt cannot be read", product.Id, transactionId);
        if (IsWaitingFor(transactionId, product.Id)) Answer(PurchaseResult::Fail);
        return;
    }
    // Stored before the packet goes out, so the reply finds its product. A transaction reported
    // twice replaces its own entry instead of adding a second.
    _pendingProducts.insert_or_assign(transactionId, product);
    auto packet = std::make_unique<Net::RequestSyncInApp>(std::get<Net::GooglePurchase>(purchase));
    auto* network = Services::Find<Net::INetworkManager>();
    if (network == nullptr) {
        Log::Error("Purchase sync SKU: {} order: {} has no network to go to", product.Id, transactionId);
        return;
    }
    // With a connection the packet is sent now and dies with this call; otherwise its ownership
    // passes to the network, which keeps it for the next connection.
    if (_roomModel->IsConnected()) {
        Log::Info("Sending purchase sync SKU: {} order: {}", product.Id, transactionId);
        network->SendPacket(*packet);
    } else {
        Log::Info("Scheduling purchase sync SKU: {} order: {}", product.Id, transactionId);
        network->ScheduleOnConnect(std::move(packet));
    }
}

void InAppNode::RegisterOnServerReply(const std::string& transactionId, const std::string& sku, bool success) {
    std::string productId;
    if (const auto pending = _pendingProducts.find(transactionId); pending != _pendingProducts.end()) {
        // The product is moved out before the entry is erased, since the code below still needs
        // its id and price. With the entry gone, a repeated reply for this transaction takes the
        // other branch and confirms nothing twice.
        const StoreProductInfo product = std::move(pending->second);
        _pendingProducts.erase(pending);
        productId = product.Id;
        // A refusal from the server confirms the purchase too; `success` only decides about the
        // payment event and the answer.
        if (_store != nullptr) _store->ConfirmPendingPurchase(transactionId);
        if (success && IsWaitingFor(transactionId, productId) && _waiting->SendToAnalytics) {
            _waiting->SendToAnalytics = false;
            AnalyticsManager::Instance().ProcessEvent(std::make_shared<PaymentEvent>(
                transactionId, product.Id, product.LocalizedPrice, product.IsoCurrencyCode, 1));
        }
    } else {
        // Without a pending entry the product is found from `sku`, so "mitosa.massboost" becomes
        // "mass". An unknown `sku` gives an empty id, which `IsWaitingFor` rejects.
        productId = std::string(StoreProducts::InternalIdOf(sku).value_or(std::string_view()));
    }
    if (IsWaitingFor(transactionId, productId)) Answer(success ? PurchaseResult::Success : PurchaseResult::Fail);
}

bool InAppNode::IsWaitingFor(std::string_view transactionId, std::string_view productId) const {
    if (!_waiting || productId.empty() || _waiting->ProductId != productId) return false;
    // Until the store has named a transaction, any transaction of the right product matches; after
    // that only the named one does.
    return !_waiting->TransactionId || *_waiting->TransactionId == transactionId;
}

void InAppNode::Answer(PurchaseResult result) {
    if (!_waiting) return;
    // The callback is moved out, the slot emptied and the block released before the call, so a
    // callback that starts the next purchase gets a free slot and its new block is not released by
    // this answer.
    Callback callback = std::move(_waiting->OnResult);
    _waiting.reset();
    _screenBlock->Release();
    Call(std::move(callback), result);
}

void InAppNode::Call(Callback callback, PurchaseResult result) {
    if (callback) callback(result);
}

void InAppNode::SyncNonConsumable() {
    // A call before the store is ready leaves the flag alone, so a later call can still sync.
    if (_syncedWithServer || !_loaded) return;
    // Set before the loop: if an exception stops the sync, the products already sent stay sent and
    // the rest are not tried again by this method.
    _syncedWithServer = true;
    try {
        for (const StoreProductInfo& product : _store->Products()) {
            // The receipt alone decides what is sent; the product's type is not looked at.
            if (!product.HasReceipt()) continue;
            Log::Info("Sync NonConsumable: {}", product.Id);
            RegisterOnServer(product);
        }
    } catch (const std::exception& error) {
        Log::Error("Sync NonConsumable stopped: {}", error.what());
    }
}

void InAppNode::Restore() {
    // Without a store, or with one that does not restore on request, only the short hint is shown
    // and nothing is asked for.
    if (_store == nullptr || !_store->RestoresOnRequest()) {
        _screenBlock->FeedBlock(kRestoreHintSeconds, "Restoring");
        return;
    }
    _screenBlock->FeedBlock(kRestoreBlockSeconds, "Restoring");
    // The lambda holds the block's pointer and a weak hold on `_alive`, not the node itself. The
    // block is released whether or not the restore succeeded, but left alone once the node is
    // gone.
    _store->RestoreTransactions([alive = std::weak_ptr<bool>(_alive), block = _screenBlock.Get()](bool /*restored*/) {
        if (alive.lock()) block->Release();
    });
}

}  // namespace Mitosa::Platform
