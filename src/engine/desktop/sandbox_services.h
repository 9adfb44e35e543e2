// Test doubles of the outside services, for playing against a local server: they say so in the log, and no real
// store, video or analytics network is ever reached.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/task.h"
#include "engine/io/data_folder.h"
#include "engine/sdk/platform_sdk.h"

namespace Mitosa {

/// A store with test prices. A purchase opens a transaction with a sandbox receipt, which the local server
/// accepts and a real one refuses; open transactions, and the non-consumables bought, are kept in the data
/// folder, so that an unfinished purchase is listed again after a restart. Answers come at the next frame.
class SandboxStoreService final : public IStoreService {
public:
    static constexpr const char* kFileName = "sandbox-store.json";
    /// The signature of every sandbox receipt.
    static constexpr const char* kSignature = "sandbox";
    static constexpr const char* kCurrency = "USD";

    SandboxStoreService(IFileSystem& files, Path file);

    void Initialize(std::vector<StoreProductDefinition> products, std::weak_ptr<IStoreListener> listener) override;
    std::vector<StoreProductInfo> Products() const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;
    bool RestoresOnRequest() const override { return false; }
    void RestoreTransactions(std::function<void(bool)> done) override;

    /// The next purchase fails at the store, as a cancelled one would.
    void FailNextPurchase() { _failNext = true; }
    std::size_t OpenTransactions() const;

private:
    struct Transaction {
        std::string ProductId;
        std::string TransactionId;
        std::string Receipt;
        /// Confirmed: kept only for a non-consumable, which stays owned.
        bool Finished = false;
    };

    const StoreProductDefinition* Find(const std::string& productId) const;
    std::string MakeReceipt(const StoreProductDefinition& product, const std::string& transactionId) const;
    StoreProductInfo Describe(const StoreProductDefinition& product, std::size_t index) const;
    void Load();
    void Save() const;
    void Deliver(std::function<void(IStoreListener&)> call);

    IFileSystem& _files;
    Path _file;
    std::vector<StoreProductDefinition> _products;
    std::vector<Transaction> _transactions;
    std::weak_ptr<IStoreListener> _listener;
    std::uint64_t _nextTransaction = 1;
    bool _failNext = false;
    /// Answers not yet delivered; they end with the service.
    std::vector<Task<>> _deliveries;
};

/// A test video of `kVideoSeconds` of scaled time, which `Skip` ends early. Loads take a frame.
class SandboxRewardedVideoService final : public IRewardedVideoService {
public:
    static constexpr double kVideoSeconds = 3.0;

    void Initialize(const std::string& gameId, bool testMode, std::weak_ptr<IRewardedVideoListener> listener) override;
    void Load(const std::string& placement) override;
    void Show(const std::string& placement) override;
    bool IsShowing() const override { return _showing; }
    double SecondsLeft() const override;
    void Skip() override;

private:
    Task<> Play(std::string placement);
    void Later(std::function<void(IRewardedVideoListener&)> call);
    void Finish(AdShowCompletion completion);

    std::weak_ptr<IRewardedVideoListener> _listener;
    std::string _loaded;
    std::string _showingPlacement;
    bool _showing = false;
    double _endsAt = 0.0;
    Task<> _playing;
    std::vector<Task<>> _deliveries;
};

/// Writes every event, revenue record and user property to the log, and sends nothing anywhere.
class SandboxAnalyticsNetwork final : public IAnalyticsNetwork {
public:
    void Init(const std::string& key) override;
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void LogRevenue(const std::string& productId, std::int32_t quantity, double price) override;
    void SetUserProperty(const std::string& name, const AnalyticsPropertyValue& value) override;
    void SetOnceUserProperty(const std::string& name, const AnalyticsPropertyValue& value) override;
};

/// Puts the three doubles into the running engine's `PlatformSdk`; the store keeps its file in `folder`.
void ProvideSandboxServices(const DataFolder& folder);

}  // namespace Mitosa
