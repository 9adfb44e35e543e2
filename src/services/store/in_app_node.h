// Store purchases, kept in step with the game server.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/nodes/facade_node.h"
#include "engine/sdk/store_service.h"
#include "model/facades/in_app.h"
#include "model/room/room_model.h"
#include "model/room/screen_block_model.h"

namespace Mitosa::Platform {

/// Forwards every purchase that the store reports to the game server, and leaves it open at the store until the
/// server has answered for it. Only that answer confirms the purchase, answers the waiting callback and, for a
/// purchase started in this run, sends the payment event. The client checks no receipt.
///
/// One callback waits at a time, beside the product it bought: a server answer or a store failure answers it only
/// when it is about that product, so that a late answer for another purchase never pays for this one.
class InAppNode final : public Core::FacadeNode<Model::IInApp>, public Model::IInApp {
public:
    static constexpr float kPurchaseBlockSeconds = 10.0f;
    static constexpr float kRestoreBlockSeconds = 10.0f;
    static constexpr float kRestoreHintSeconds = 1.0f;

    InAppNode();
    ~InAppNode() override;

    void BuyCoins(Model::CoinsShopTypeEnum type, Callback callback) override;
    std::optional<std::string> GetCoinsPrice(Model::CoinsShopTypeEnum type) const override;
    void BuyBoost(Net::BoostTypeEnum type, Callback callback) override;
    std::optional<std::string> GetBoostPrice(Net::BoostTypeEnum type) const override;
    void BuyUnlimitedSkins(Callback callback) override;
    void Restore() override;
    void SyncNonConsumable() override;
    void RegisterOnServerReply(const std::string& transactionId, const std::string& sku, bool success) override;

    bool IsLoaded() const { return _loaded; }

protected:
    void OnConstruct() override;
    void OnAfterActivate() override;

private:
    class StoreListener;
    friend class StoreListener;

    struct WaitingPurchase {
        std::string ProductId;
        /// The store's transaction, once the store has reported the purchase.
        std::optional<std::string> TransactionId;
        Callback OnResult;
        /// The purchase was started in this run, so its confirmation is revenue.
        bool SendToAnalytics = true;
    };

    void OnInitialized();
    void OnInitializeFailed(StoreInitFailure failure, const std::string& reason);
    void ProcessPurchase(const StoreProductInfo& product);
    void OnPurchaseFailed(const std::string& productId);

    void BuySku(std::string_view productId, Callback callback);
    void RegisterOnServer(const StoreProductInfo& product);
    /// Whether the waiting callback is the one that a reply about this transaction and product answers.
    bool IsWaitingFor(std::string_view transactionId, std::string_view productId) const;
    /// Answers the waiting callback once and releases the block.
    void Answer(Model::PurchaseResult result);
    static void Call(Callback callback, Model::PurchaseResult result);
    std::optional<std::string> PriceOf(std::optional<std::string_view> productId) const;

    Injected<Model::RoomModel> _roomModel;
    Injected<Model::ScreenBlockModel> _screenBlock;

    std::shared_ptr<StoreListener> _listener;
    IStoreService* _store = nullptr;
    bool _init = false;
    bool _loaded = false;
    bool _syncedWithServer = false;
    std::map<std::string, std::string, std::less<>> _productPrice;
    std::map<std::string, std::string, std::less<>> _productTitle;
    std::map<std::string, std::string, std::less<>> _productDesc;
    /// By the store's transaction id: sent to the server and not yet answered. In memory only.
    std::map<std::string, StoreProductInfo, std::less<>> _pendingProducts;
    std::optional<WaitingPurchase> _waiting;
    /// Ends a restore's answer that outlives the node.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    REFLECT_INJECTABLE(InAppNode, (Core::FacadeNode<Model::IInApp>, Model::IInApp), (), (), (_roomModel, _screenBlock))
};

}  // namespace Mitosa::Platform
