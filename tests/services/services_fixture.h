// A small tree for the platform services: the shared models they use, a network that keeps what is sent, and
// doubles of the outside services that the test drives by hand.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/nodes/node_tree.h"
#include "core/nodes/root_updater_node.h"
#include "engine/base/json.h"
#include "engine/scene/engine.h"
#include "engine/sdk/platform_sdk.h"
#include "model/room/room_model.h"
#include "model/room/screen_block_model.h"
#include "net/manager/network_manager_api.h"

namespace Mitosa::Platform::Testing {

// Stands in for the game's network, the store and the analytics network by keeping what it is told
// in public members and giving simple fixed answers. Nothing happens in the store on its own: it
// keeps the listener it is given, and the test makes it report. Order matters there, as Initialize
// supplies the definitions, Initialized turns them into listed products, and Purchase and Report
// look products up in that list.
class RecordingNetwork final : public Net::INetworkManager {
public:
    void ServerConnect(const Net::ServerConfig& server) override { _server = server; }
    bool SendPacket(const Net::INetOutPacket& /*packet*/) override {
        // Counts the packet without keeping it, and reports success, so a caller never sees a
        // failed send.
        ++Sent;
        return true;
    }
    void ScheduleOnConnect(std::unique_ptr<Net::INetOutPacket> packet) override {
        Scheduled.push_back(std::move(packet));
    }
    void SendScheduled() override {
        // Plays the moment of connection: the queued packets move into the Sent count, so two
        // waiting packets raise it by two and leave the queue empty.
        Sent += static_cast<int>(Scheduled.size());
        Scheduled.clear();
    }
    // The handler is dropped and the handle is empty, so no incoming packet ever reaches a hook;
    // tests give the server's replies to the node directly.
    DisposableHandle AddPacketHook(Net::PacketHookHandler /*handler*/) override { return {}; }
    void Disconnect() override {}
    std::int64_t GetBytesReceived() const override { return 0; }
    const Net::ServerConfig& ConnectedServer() const override { return _server; }

    int Sent = 0;
    std::vector<std::unique_ptr<Net::INetOutPacket>> Scheduled;

private:
    Net::ServerConfig _server;
};

/// Every call is kept; the test reports purchases and failures through the listener.
class ManualStore final : public IStoreService {
public:
    void Initialize(std::vector<StoreProductDefinition> products, std::weak_ptr<IStoreListener> listener) override {
        Definitions = std::move(products);
        Listener = std::move(listener);
    }
    std::vector<StoreProductInfo> Products() const override { return Listed; }
    void InitiatePurchase(const std::string& productId) override { Started.push_back(productId); }
    void ConfirmPendingPurchase(const std::string& transactionId) override { Confirmed.push_back(transactionId); }
    bool RestoresOnRequest() const override { return Restores; }
    void RestoreTransactions(std::function<void(bool)> done) override { RestoreDone = std::move(done); }

    /// The store comes up listing one product per definition, priced, with no receipts.
    void Initialized() {
        for (const StoreProductDefinition& definition : Definitions) {
            StoreProductInfo info;
            info.Id = definition.Id;
            info.StoreSpecificId = definition.StoreId;
            info.LocalizedPriceString = "$1.99";
            info.LocalizedPrice = Decimal::FromUnits(199, 2);
            info.IsoCurrencyCode = "USD";
            // Appends to the list, so a second call would list each product twice.
            Listed.push_back(info);
        }
        // Told last, so that a listener asking for Products from within this call finds the full
        // list.
        Listener.lock()->OnInitialized();
    }

    StoreProductInfo Purchase(const std::string& productId, const std::string& transactionId) const {
        // Works on a copy, so the listed product keeps its empty receipt. An id that is not listed
        // gives an empty product.
        for (StoreProductInfo info : Listed) {
            if (info.Id != productId) continue;
            info.TransactionId = transactionId;
            // The receipt is JSON in three layers, each held as text in the next: {"orderId":"T1"}
            // under "json" beside a signature, and that object under "Payload". The transaction id
            // is pasted in unescaped, so it must contain no quotes or backslashes.
            const Json payload = {{"json", "{\"orderId\":\"" + transactionId + "\"}"}, {"signature", "signed"}};
            info.Receipt = DumpJson(Json{{"Payload", DumpJson(payload)}});
            return info;
        }
        return {};
    }

    void Report(const std::string& productId, const std::string& transactionId) {
        Listener.lock()->ProcessPurchase(Purchase(productId, transactionId));
    }

    std::vector<StoreProductDefinition> Definitions;
    std::weak_ptr<IStoreListener> Listener;
    std::vector<StoreProductInfo> Listed;
    std::vector<std::string> Started;
    std::vector<std::string> Confirmed;
    bool Restores = false;
    std::function<void(bool)> RestoreDone;
};

/// What reached the analytics network, one line per call.
class RecordingAnalytics final : public IAnalyticsNetwork {
public:
    void Init(const std::string& /*key*/) override { Calls.emplace_back("init"); }
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        Calls.push_back("event " + name + " {" + DescribeAnalyticsParameters(parameters) + "}");
    }
    void LogRevenue(const std::string& productId, std::int32_t quantity, double price) override {
        Calls.push_back("revenue " + productId + " x" + std::to_string(quantity) + " " + DescribeAnalyticsValue(price));
    }
    void SetUserProperty(const std::string& name, const AnalyticsPropertyValue& value) override {
        Calls.push_back("set " + name + "=" + DescribeAnalyticsValue(value));
    }
    void SetOnceUserProperty(const std::string& name, const AnalyticsPropertyValue& value) override {
        Calls.push_back("once " + name + "=" + DescribeAnalyticsValue(value));
    }

    std::vector<std::string> Calls;
};

}  // namespace Mitosa::Platform::Testing
