// The sandbox's test doubles: a store whose unfinished purchases outlive a restart, a test video that finishes or
// is skipped on the game's clock, and analytics that only write to the log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/json.h"
#include "engine/desktop/sandbox_services.h"
#include "engine/io/local_file_system.h"
#include "engine/scene/engine.h"
#include "support/files.h"
#include "support/log_watch.h"

namespace Mitosa::Testing {
namespace {

using testing::ElementsAre;

// Turns callbacks of different kinds into lines of one list, so that a test can check their order
// against each other with a single ElementsAre.
class StoreRecorder final : public IStoreListener {
public:
    void OnInitializeFailed(StoreInitFailure /*failure*/, const std::string& reason) override {
        Calls.push_back("init failed " + reason);
    }
    void ProcessPurchase(const StoreProductInfo& product) override {
        Calls.push_back("purchase " + product.Id);
        // A copy of the product, so its transaction id can still be read after the store that
        // reported it is destroyed.
        Purchases.push_back(product);
    }
    void OnPurchaseFailed(const std::string& productId, const std::string& /*reason*/) override {
        Calls.push_back("failed " + productId);
    }
    void OnInitialized() override { Calls.emplace_back("initialised"); }

    std::vector<std::string> Calls;
    std::vector<StoreProductInfo> Purchases;
};

class SandboxStoreTest : public testing::Test {
protected:
    // Calling this twice in a test acts as a restart: both stores use the same file in the
    // temporary folder, and nothing else links them. The step lets one frame pass before the test
    // goes on.
    std::unique_ptr<SandboxStoreService> Start() {
        auto store = std::make_unique<SandboxStoreService>(_files, _temp.Path() / SandboxStoreService::kFileName);
        // The first name is the one the game buys and looks up by, the last one is the store's
        // own: buying "coins" gives a receipt for "test.coins".
        store->Initialize({{"coins", StoreProductType::Consumable, "test.coins"},
                           {"skins", StoreProductType::NonConsumable, "test.skins"}},
                          _listener);
        _engine.Step(0.02);
        return store;
    }

    // The id must be in the list, as the result of the search is dereferenced as it is. The
    // reference points into the vector passed in, so a product that is kept has to be copied.
    static const StoreProductInfo& Listed(const std::vector<StoreProductInfo>& products, const std::string& id) {
        return *std::find_if(products.begin(), products.end(), [&](const auto& product) { return product.Id == id; });
    }

    // Declared first, so it is built before the other members and destroyed after them.
    Engine _engine{EngineOptions{.VirtualClock = true}};
    TempFolder _temp;
    LocalFileSystem _files;
    // One recorder hears both stores of a restart, so what the first one reported can be compared
    // with what the second one lists.
    std::shared_ptr<StoreRecorder> _listener = std::make_shared<StoreRecorder>();
};

TEST_F(SandboxStoreTest, AnUnfinishedPurchaseIsListedWithItsReceiptAfterARestartUntilItIsConfirmed) {
    AllowLog("Sandbox store");
    {
        // The inner scope destroys this store before the next one opens the same file.
        auto store = Start();
        EXPECT_EQ(Listed(store->Products(), "coins").LocalizedPriceString, "$0.99");
        EXPECT_FALSE(Listed(store->Products(), "coins").HasReceipt());
        store->InitiatePurchase("coins");
        store->InitiatePurchase("skins");
        // Buying only queues the purchase; the listener hears of it in the next step, in the order
        // of the calls.
        EXPECT_EQ(_listener->Purchases.size(), 0u);
        _engine.Step(0.02);
        EXPECT_THAT(_listener->Calls, ElementsAre("initialised", "purchase coins", "purchase skins"));
        // Index 1 is "skins". The purchase of "coins" at index 0 is left unconfirmed, which is
        // what the second store has to find again.
        store->ConfirmPendingPurchase(*_listener->Purchases[1].TransactionId);
    }
    // Purchases is kept, because the transaction id from before the restart is compared below.
    _listener->Calls.clear();
    auto store = Start();
    // Copied, because its transaction id is still needed after the store has dropped the receipt.
    const StoreProductInfo coins = Listed(store->Products(), "coins");
    ASSERT_TRUE(coins.HasReceipt());
    EXPECT_EQ(coins.TransactionId, _listener->Purchases[0].TransactionId);
    // The receipt wraps the purchase and its sandbox signature, as the server expects a store's receipt.
    const JsonResult receipt = ParseJson(*coins.Receipt);
    ASSERT_TRUE(receipt);
    // The receipt is nested: "Payload" is a string that holds JSON, and "json" inside it is
    // another such string, so it takes three parses to reach the product id.
    const JsonResult payload = ParseJson(receipt.Value["Payload"].get<std::string>());
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload.Value["signature"], SandboxStoreService::kSignature);
    EXPECT_EQ(ParseJson(payload.Value["json"].get<std::string>()).Value["productId"], "test.coins");
    // The non-consumable stays owned; the consumable's receipt goes once it is confirmed.
    EXPECT_TRUE(Listed(store->Products(), "skins").HasReceipt());
    store->ConfirmPendingPurchase(*coins.TransactionId);
    // Nothing is open although "skins" still has its receipt: a confirmed non-consumable does not
    // count as an open transaction.
    EXPECT_EQ(store->OpenTransactions(), 0u);
    EXPECT_FALSE(Listed(store->Products(), "coins").HasReceipt());

    store->FailNextPurchase();
    store->InitiatePurchase("coins");
    // This one fails for another reason than "coins" before it: no product with that id was given
    // to Initialize. Both failures arrive in the same step.
    store->InitiatePurchase("nothing");
    _engine.Step(0.02);
    EXPECT_THAT(_listener->Calls, ElementsAre("initialised", "failed coins", "failed nothing"));
}

TEST_F(SandboxStoreTest, ABrokenFileStartsAnEmptyStore) {
    // The file has to be in place before Start() creates the store that reads it.
    _temp.Write(SandboxStoreService::kFileName, "{not json");
    AllowLog("Sandbox store");
    ExpectLog("is unreadable and starts empty");
    auto store = Start();
    EXPECT_EQ(store->OpenTransactions(), 0u);
}

// Leaves the placement out of its lines, as the test uses just one. Failed initialisation, failed
// loading and clicks are not recorded.
class VideoRecorder final : public IRewardedVideoListener {
public:
    void OnInitializationComplete() override { Calls.emplace_back("initialised"); }
    void OnInitializationFailed(AdInitializationError /*error*/, const std::string& /*message*/) override {}
    void OnAdLoaded(const std::string& /*placement*/) override { Calls.emplace_back("loaded"); }
    void OnAdFailedToLoad(const std::string&, AdLoadError, const std::string&) override {}
    void OnAdShowFailure(const std::string& /*placement*/, AdShowError error, const std::string& /*message*/) override {
        Calls.push_back("show failed " + EnumName(error));
    }
    void OnAdShowStart(const std::string& /*placement*/) override { Calls.emplace_back("started"); }
    void OnAdShowClick(const std::string& /*placement*/) override {}
    void OnAdShowComplete(const std::string& /*placement*/, AdShowCompletion completion) override {
        // The bare name of the result is recorded, so a video watched to its end reads "Completed"
        // and one cut short reads "Skipped".
        Calls.push_back(EnumName(completion));
    }

    std::vector<std::string> Calls;
};

TEST(SandboxVideoTest, TheTestVideoFinishesOnTheGamesClockOrIsSkipped) {
    Engine engine{EngineOptions{.VirtualClock = true}};
    AllowLog("Sandbox videos");
    auto listener = std::make_shared<VideoRecorder>();
    SandboxRewardedVideoService videos;
    videos.Initialize("game", false, listener);
    // Nothing is loaded yet, so this is refused as NotReady.
    videos.Show("P");
    videos.Load("P");
    engine.Step(0.02);
    videos.Show("P");
    EXPECT_TRUE(videos.IsShowing());
    // Refused as AlreadyShowing, and the video that is running goes on: the time left is checked
    // after this call.
    videos.Show("P");
    engine.Step(1.0, 2);
    EXPECT_NEAR(videos.SecondsLeft(), 1.0, 0.05);
    engine.Step(1.0, 2);
    EXPECT_FALSE(videos.IsShowing());

    videos.Load("P");
    engine.Step(0.02);
    videos.Show("P");
    videos.Skip();
    // The second skip finds no video showing and must add no second "Skipped".
    videos.Skip();
    // Gives the skipped video time to run out, which would add a "Completed" if its clock were
    // still going.
    engine.Step(1.0, 4);
    EXPECT_THAT(listener->Calls,
                ElementsAre("initialised", "show failed NotReady", "loaded", "started", "show failed AlreadyShowing",
                            "Completed", "loaded", "started", "Skipped"));
}

TEST(SandboxAnalyticsTest, EventsGoToTheLogAndTheKeyDoesNot) {
    Engine engine{EngineOptions{.VirtualClock = true}};
    SandboxAnalyticsNetwork analytics;
    ExpectLog("Sandbox analytics: events go to this log");
    analytics.Init("secret-key-123");
    // The parameters are written with max_mass first, although the call gives seconds first.
    ExpectLog("Sandbox analytics: event battle_end {max_mass=5, seconds=59}");
    analytics.LogEvent("battle_end", {{"seconds", 59}, {"max_mass", 5}});
    ExpectLog("Sandbox analytics: property ControlsSwap = true");
    analytics.SetUserProperty("ControlsSwap", true);
    // Checked last, so that the lines logged by all three calls above are covered.
    EXPECT_EQ(CountLogged("secret-key-123"), 0);
}

}  // namespace
}  // namespace Mitosa::Testing
