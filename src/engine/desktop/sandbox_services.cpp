/*
 * Plays the store, the rewarded videos and the analytics network inside the process. The store
 * keeps its transactions in memory and rewrites its file after each change; a purchase runs from
 * `InitiatePurchase` through the listener to `ConfirmPendingPurchase`. The video service goes from
 * `Load` to `Show` and ends in `Finish`, by time or by `Skip`. Both hold their listener weakly and
 * send most answers through a task that waits for the next frame, so a caller is not called back
 * in the middle of its own request. `Initialize` has to come first, as it sets the listener and,
 * for the store, the products and the saved transactions.
 */
#include "engine/desktop/sandbox_services.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/frame_time.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/waits.h"
#include "engine/io/atomic_write.h"

namespace Mitosa {
namespace {

/// Each product's test price: 0.99, 1.99, 2.99, ... in the order the game lists them.
Decimal TestPrice(std::size_t index) {
    // Counted in hundredths, so the price is exact: index 2 gives 99 + 200 = 299 units with two
    // decimals, 2.99.
    return Decimal::FromUnits(99 + static_cast<std::int64_t>(index) * 100, 2);
}

// The action is taken by value because the coroutine outlives the call; a reference would dangle
// after the wait.
Task<> AfterNextFrame(std::function<void()> action) {
    co_await NextFrame();
    action();
}

/// Drops the deliveries that have run, so that the list does not grow with every answer.
void Prune(std::vector<Task<>>& tasks) {
    // A delivery whose listener calls back into the service has not completed yet, so it is not
    // removed while it runs.
    std::erase_if(tasks, [](const Task<>& task) { return task.IsCompleted(); });
}

}  // namespace

// Nothing is read here; the file is first opened in `Initialize`.
SandboxStoreService::SandboxStoreService(IFileSystem& files, Path file) : _files(files), _file(std::move(file)) {}

void SandboxStoreService::Initialize(std::vector<StoreProductDefinition> products,
                                     std::weak_ptr<IStoreListener> listener) {
    _products = std::move(products);
    _listener = std::move(listener);
    // Loading comes before the count in the log and before the listener hears of the start, so
    // that `Products` already shows the purchases left open.
    Load();
    Log::Info("Sandbox store: test prices, no real payments; {} unfinished purchases kept from earlier runs",
              std::count_if(_transactions.begin(), _transactions.end(),
                            [](const Transaction& transaction) { return !transaction.Finished; }));
    Deliver([](IStoreListener& target) { target.OnInitialized(); });
}

// The pointer leads into `_products` and holds until `Initialize` replaces that list; null means
// that the game did not list the product.
const StoreProductDefinition* SandboxStoreService::Find(const std::string& productId) const {
    const auto found = std::find_if(_products.begin(), _products.end(),
                                    [&](const StoreProductDefinition& product) { return product.Id == productId; });
    return found == _products.end() ? nullptr : &*found;
}

// `index` must be the product's place in `_products`, because the price comes from it; the list
// and the purchase then show the same price. The transaction fields stay unset for the caller to
// fill.
StoreProductInfo SandboxStoreService::Describe(const StoreProductDefinition& product, std::size_t index) const {
    StoreProductInfo info;
    info.Id = product.Id;
    info.StoreSpecificId = product.StoreId;
    info.LocalizedPrice = TestPrice(index);
    info.IsoCurrencyCode = kCurrency;
    info.LocalizedPriceString = "$" + info.LocalizedPrice.ToString();
    info.LocalizedTitle = product.Id + " (test)";
    info.LocalizedDescription = "A sandbox product: nothing is paid";
    return info;
}

std::vector<StoreProductInfo> SandboxStoreService::Products() const {
    std::vector<StoreProductInfo> listed;
    for (std::size_t i = 0; i < _products.size(); ++i) {
        StoreProductInfo info = Describe(_products[i], i);
        // The receipt listed is the oldest that is still open, else that of an owned non-consumable.
        const auto held = std::find_if(_transactions.begin(), _transactions.end(),
                                       [&](const Transaction& t) { return t.ProductId == info.Id && !t.Finished; });
        const auto owned = std::find_if(_transactions.begin(), _transactions.end(),
                                        [&](const Transaction& t) { return t.ProductId == info.Id; });
        // New transactions go to the end, so the first match is the oldest. `owned` matches open
        // ones too, but counts only when none is open: with a finished entry followed by an open
        // one, the open one's receipt is listed.
        const auto receipt = held != _transactions.end() ? held : owned;
        if (receipt != _transactions.end()) {
            info.TransactionId = receipt->TransactionId;
            info.Receipt = receipt->Receipt;
        }
        listed.push_back(std::move(info));
    }
    return listed;
}

// The receipt is JSON within JSON: the purchase is a string inside the payload, and the payload is
// a string inside the receipt, so a reader parses three times. It names the product by its store
// id, not by the game's own id.
std::string SandboxStoreService::MakeReceipt(const StoreProductDefinition& product,
                                             const std::string& transactionId) const {
    const Json purchase = {{"orderId", transactionId},
                           {"productId", product.StoreId},
                           {"purchaseToken", "sandbox-token-" + transactionId},
                           {"sandbox", true}};
    const Json payload = {{"json", DumpJson(purchase)}, {"signature", kSignature}};
    const Json receipt = {{"Store", "Sandbox"}, {"TransactionID", transactionId}, {"Payload", DumpJson(payload)}};
    return DumpJson(receipt);
}

void SandboxStoreService::InitiatePurchase(const std::string& productId) {
    const StoreProductDefinition* product = Find(productId);
    // An unknown product fails in the same way as a requested failure. Either case clears the
    // flag, so one `FailNextPurchase` spoils one purchase and the next can succeed.
    if (product == nullptr || _failNext) {
        _failNext = false;
        Log::Info("Sandbox store: the purchase of {} fails", productId);
        Deliver([productId](IStoreListener& target) { target.OnPurchaseFailed(productId, "Sandbox purchase failed"); });
        return;
    }
    // The counter comes first and the number of transactions held second: a fresh store gives
    // "sandbox-1-0", and the next purchase, with the first still open, "sandbox-2-1". The counter
    // is saved too, so ids do not repeat after a restart even when confirmed purchases have left
    // the list.
    const std::string transactionId = fmt::format("sandbox-{}-{}", _nextTransaction++, _transactions.size());
    _transactions.push_back({product->Id, transactionId, MakeReceipt(*product, transactionId), false});
    // Saved before the listener is told, so a purchase whose delivery is cut off by a restart is
    // still found as open.
    Save();
    Log::Info("Sandbox store: test purchase of {} opened as {}", productId, transactionId);
    // `product` points into `_products`, so the distance from the start of the list is its index.
    const std::size_t index = static_cast<std::size_t>(product - _products.data());
    StoreProductInfo info = Describe(*product, index);
    // This purchase's own transaction is reported, where `Products` would pick the oldest open
    // one.
    info.TransactionId = transactionId;
    info.Receipt = _transactions.back().Receipt;
    Deliver([info = std::move(info)](IStoreListener& target) { target.ProcessPurchase(info); });
}

void SandboxStoreService::ConfirmPendingPurchase(const std::string& transactionId) {
    const auto found = std::find_if(_transactions.begin(), _transactions.end(), [&](const Transaction& t) {
        return t.TransactionId == transactionId && !t.Finished;
    });
    // An unknown id, or one confirmed already, changes nothing, so a repeated confirmation does no
    // harm to the list.
    if (found == _transactions.end()) return;
    const StoreProductDefinition* product = Find(found->ProductId);
    // A non-consumable stays as a finished entry, which keeps its receipt in `Products`. Anything
    // else is removed and can be bought afresh, and so is a purchase whose product the game no
    // longer lists.
    if (product != nullptr && product->Type == StoreProductType::NonConsumable) {
        found->Finished = true;
    } else {
        _transactions.erase(found);
    }
    Save();
    Log::Info("Sandbox store: {} finished", transactionId);
}

// Answers at once and not in the next frame. There is nothing to fetch, as `Products` already
// carries the receipts of what is owned.
void SandboxStoreService::RestoreTransactions(std::function<void(bool)> done) {
    if (done) done(true);
}

std::size_t SandboxStoreService::OpenTransactions() const {
    return static_cast<std::size_t>(
        std::count_if(_transactions.begin(), _transactions.end(), [](const Transaction& t) { return !t.Finished; }));
}

void SandboxStoreService::Deliver(std::function<void(IStoreListener&)> call) {
    Prune(_deliveries);
    // The task keeps its own weak reference: a listener that is gone by the next frame is passed
    // over, and one that is still there is held alive during the call.
    _deliveries.push_back(AfterNextFrame([listener = _listener, call = std::move(call)] {
        if (const auto target = listener.lock()) call(*target);
    }));
}

void SandboxStoreService::Load() {
    _transactions.clear();
    if (!_files.Exists(_file)) return;
    const IoResult<std::string> read = _files.ReadFile(_file);
    // A failed read is turned into a failed parse, so that the one check below covers both.
    const JsonResult parsed = read.Error.empty() ? ParseJson(read.Value) : JsonResult{Json(), read.Error};
    // The order matters: the value must be an object before it is searched, and the key must exist
    // before `[]` reads it from a constant value.
    if (!parsed || !parsed.Value.is_object() || !parsed.Value.contains("transactions") ||
        !parsed.Value["transactions"].is_array()) {
        Log::Warning("Sandbox store: {} is unreadable and starts empty", _file.string());
        return;
    }
    // Without a usable number the counter keeps the value it had, 1 in a new service.
    if (const auto next = parsed.Value.find("next"); next != parsed.Value.end() && next->is_number_unsigned()) {
        _nextTransaction = next->get<std::uint64_t>();
    }
    for (const Json& entry : parsed.Value["transactions"]) {
        if (!entry.is_object()) continue;
        // A member that is missing or is not a string reads as empty text, so a damaged entry does
        // not throw.
        const auto text = [&](const char* key) {
            const auto member = entry.find(key);
            return member != entry.end() && member->is_string() ? member->get<std::string>() : std::string();
        };
        Transaction transaction{text("product"), text("transaction"), text("receipt"), false};
        // An entry without a proper flag counts as open, so its purchase is offered again and not
        // taken as finished.
        if (const auto finished = entry.find("finished"); finished != entry.end() && finished->is_boolean()) {
            transaction.Finished = finished->get<bool>();
        }
        // Without a product or an id an entry could not be listed or confirmed. A missing receipt
        // alone does not drop it.
        if (transaction.ProductId.empty() || transaction.TransactionId.empty()) continue;
        _transactions.push_back(std::move(transaction));
    }
}

void SandboxStoreService::Save() const {
    Json transactions = Json::array();
    for (const Transaction& transaction : _transactions) {
        transactions.push_back({{"product", transaction.ProductId},
                                {"transaction", transaction.TransactionId},
                                {"receipt", transaction.Receipt},
                                {"finished", transaction.Finished}});
    }
    const Json document = {{"next", _nextTransaction}, {"transactions", std::move(transactions)}};
    // The whole list is written each time. A failed write is only logged: the game goes on with
    // what is in memory, and the next change tries again.
    if (const IoStatus written = WriteFileAtomically(_files, _file, DumpJson(document, 2)); !written) {
        Log::Warning("Sandbox store: could not keep the transactions: {}", written.Error);
    }
}

void SandboxRewardedVideoService::Initialize(const std::string& /*gameId*/, bool /*testMode*/,
                                             std::weak_ptr<IRewardedVideoListener> listener) {
    _listener = std::move(listener);
    Log::Info("Sandbox videos: a {} s test video stands in for every rewarded video", kVideoSeconds);
    Later([](IRewardedVideoListener& target) { target.OnInitializationComplete(); });
}

// One placement is held at a time, so loading a second replaces the first. It counts as loaded at
// once, though the listener hears of it a frame later.
void SandboxRewardedVideoService::Load(const std::string& placement) {
    _loaded = placement;
    Later([placement](IRewardedVideoListener& target) { target.OnAdLoaded(placement); });
}

void SandboxRewardedVideoService::Show(const std::string& placement) {
    // Checked before the loaded placement, so a refused request does not use up a video that is
    // ready.
    if (_showing) {
        Later([placement](IRewardedVideoListener& target) {
            target.OnAdShowFailure(placement, AdShowError::AlreadyShowing, "A test video is showing already");
        });
        return;
    }
    if (_loaded != placement) {
        Later([placement](IRewardedVideoListener& target) {
            target.OnAdShowFailure(placement, AdShowError::NotReady, "No test video is loaded");
        });
        return;
    }
    // One load serves one show; showing the same placement again without a new load reports
    // `NotReady`.
    _loaded.clear();
    _playing = Play(placement);
}

Task<> SandboxRewardedVideoService::Play(std::string placement) {
    // The state is complete before the listener hears of the start, so `IsShowing` and
    // `SecondsLeft` are right inside the callback. A start at 10.0 sets the end to 13.0, and at
    // 11.2 there are 1.8 seconds left.
    _showing = true;
    _showingPlacement = placement;
    _endsAt = FrameTime::Current().Time + kVideoSeconds;
    Log::Info("Sandbox videos: test video started");
    if (const auto target = _listener.lock()) target->OnAdShowStart(placement);
    co_await Delay(kVideoSeconds);
    Finish(AdShowCompletion::Completed);
}

double SandboxRewardedVideoService::SecondsLeft() const {
    // The lower bound covers a frame whose time is past the end while the video has not been
    // finished yet.
    return _showing ? std::max(0.0, _endsAt - FrameTime::Current().Time) : 0.0;
}

void SandboxRewardedVideoService::Skip() {
    if (!_showing) return;
    Finish(AdShowCompletion::Skipped);
    _playing = {};
}

// Both endings come through here, and the listener tells them apart by `completion`. The flag is
// cleared first, so the listener no longer sees a video showing. It is called directly, not in the
// next frame.
void SandboxRewardedVideoService::Finish(AdShowCompletion completion) {
    _showing = false;
    Log::Info("Sandbox videos: test video {}", completion == AdShowCompletion::Completed ? "finished" : "skipped");
    if (const auto target = _listener.lock()) target->OnAdShowComplete(_showingPlacement, completion);
}

void SandboxRewardedVideoService::Later(std::function<void(IRewardedVideoListener&)> call) {
    Prune(_deliveries);
    _deliveries.push_back(AfterNextFrame([listener = _listener, call = std::move(call)] {
        if (const auto target = listener.lock()) call(*target);
    }));
}

void SandboxAnalyticsNetwork::Init(const std::string& /*key*/) {
    Log::Info("Sandbox analytics: events go to this log and nowhere else");
}

void SandboxAnalyticsNetwork::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    // The outer doubled braces print as plain ones, so the parameters appear between { and }.
    Log::Info("Sandbox analytics: event {} {{{}}}", name, DescribeAnalyticsParameters(parameters));
}

void SandboxAnalyticsNetwork::LogRevenue(const std::string& productId, std::int32_t quantity, double price) {
    Log::Info("Sandbox analytics: revenue {} x{} at {}", productId, quantity, price);
}

void SandboxAnalyticsNetwork::SetUserProperty(const std::string& name, const AnalyticsPropertyValue& value) {
    Log::Info("Sandbox analytics: property {} = {}", name, DescribeAnalyticsValue(value));
}

// Nothing remembers earlier calls: a second value for the same name is logged like the first, and
// the mark in the log is the only difference from `SetUserProperty`.
void SandboxAnalyticsNetwork::SetOnceUserProperty(const std::string& name, const AnalyticsPropertyValue& value) {
    Log::Info("Sandbox analytics: property {} = {} (once)", name, DescribeAnalyticsValue(value));
}

void ProvideSandboxServices(const DataFolder& folder) {
    PlatformSdk& sdk = PlatformSdk::Current();
    // When the folder gives no path, the bare file name is used, which is relative to the working
    // directory. The store keeps a reference to the file system, which must outlive it.
    const std::optional<Path> file = folder.Resolve(SandboxStoreService::kFileName);
    sdk.ProvideStore(std::make_unique<SandboxStoreService>(CurrentFileSystem(),
                                                           file.value_or(Path(SandboxStoreService::kFileName))));
    sdk.ProvideRewardedVideo(std::make_unique<SandboxRewardedVideoService>());
    sdk.ProvideAnalytics(std::make_unique<SandboxAnalyticsNetwork>());
}

}  // namespace Mitosa
