// The store purchases against a store and a network driven by hand: every purchase is forwarded to the server,
// stays open at the store until the server answers, and each callback is answered once, only by an answer about
// its own product.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/analytics/analytics_manager.h"
#include "services/store/in_app_node.h"
#include "services_fixture.h"
#include "support/log_watch.h"

namespace Mitosa::Platform::Testing {
namespace {

using Mitosa::Testing::AllowLog;
using Mitosa::Testing::ExpectLog;
using Model::PurchaseResult;
using testing::ElementsAre;

// Plays the store, the server and the connection around the purchase node, which sits in a small
// tree with the room and screen-block models. The usual path is a buy, a purchase reported by the
// store, a packet sent or scheduled, and a server reply given through RegisterOnServerReply; the
// checks look at the callback's answers, the confirmed transactions, the logged revenue and the
// screen blocks. The fixture provides its doubles before the tree is initialised, and a test must
// bring the store up with Initialized before it can report a purchase.
class StoreRoot final : public Core::RootUpdaterNode {
public:
    Model::RoomModel Room;
    Model::ScreenBlockModel Block;
    InAppNode* InApp = nullptr;

protected:
    void OnConstruct() override {
        RegisterInChildren(&Room);
        RegisterInChildren(&Block);
        auto node = std::make_unique<InAppNode>();
        InApp = node.get();
        AddNode(std::move(node));
    }
    REFLECT_INJECTABLE(StoreRoot, (Core::RootUpdaterNode), (), (), ())
};

class InAppNodeTest : public testing::Test {
protected:
    InAppNodeTest() {
        auto store = std::make_unique<ManualStore>();
        _store = store.get();
        PlatformSdk::Current().ProvideStore(std::move(store));
        auto analytics = std::make_unique<RecordingAnalytics>();
        _analytics = analytics.get();
        PlatformSdk::Current().ProvideAnalytics(std::move(analytics));
        // Needs the recorder provided just above. The "init" line it leaves behind is harmless
        // because Payments keeps revenue lines only.
        AnalyticsManager::Instance().Init();
        auto network = std::make_unique<RecordingNetwork>();
        _network = network.get();
        Services::Provide<Net::INetworkManager>(std::move(network));
        // Subscribed before the tree starts, so no block raised during the start is missed. The
        // root's Disposables hold the subscription.
        _root->Block.Feed.Subscribe([this](const std::pair<float, std::string>& feed) { _blocks.push_back(feed); })
            .AddTo(_root->Disposables);
        Task<> start = Core::NodeTree::InitNodes(_root.get());
        EXPECT_TRUE(start.IsCompleted());
        // Online is the default for the tests, since it makes a reported purchase go out at once;
        // tests of the other paths set another state themselves.
        _root->Room.RoomConnectionState.SetValue(Model::RoomConnectionStateEnum::Online);
    }

    Model::IInApp& InApp() { return *_root->InApp; }

    /// A callback that records each answer.
    Model::IInApp::Callback Recorder(std::vector<PurchaseResult>& answers) {
        // Holds the vector by reference, so the vector must outlive any answer still to come.
        // Keeping a list rather than the last result lets a test catch a second answer.
        return [&answers](PurchaseResult result) { answers.push_back(result); };
    }

    std::vector<std::string> Payments() const {
        std::vector<std::string> payments;
        for (const std::string& call : _analytics->Calls) {
            if (call.starts_with("revenue")) payments.push_back(call);
        }
        return payments;
    }

    Engine _engine{EngineOptions{.VirtualClock = true}};
    ManualStore* _store = nullptr;
    RecordingAnalytics* _analytics = nullptr;
    RecordingNetwork* _network = nullptr;
    // Declared before the tree, and so destroyed after it: the feed subscription that writes here
    // belongs to the tree.
    std::vector<std::pair<float, std::string>> _blocks;
    Core::NodeOwner<StoreRoot> _root = Core::MakeNode<StoreRoot>();
};

TEST_F(InAppNodeTest, ABoostBoughtOnlineIsSentAtOnceAndTheServersSuccessConfirmsItAndPaysOnce) {
    _store->Initialized();
    std::vector<PurchaseResult> answers;
    InApp().BuyBoost(Net::BoostTypeEnum::Union, Recorder(answers));
    EXPECT_THAT(_store->Started, ElementsAre("union"));
    ASSERT_EQ(_blocks.size(), 1u);
    EXPECT_EQ(_blocks[0], std::make_pair(InAppNode::kPurchaseBlockSeconds, std::string("Processing")));

    ExpectLog("Sending purchase sync SKU: union order: T1");
    // The report alone neither answers the caller nor confirms the transaction. The purchase stays
    // open at the store until the server has replied, so one interrupted here is not lost.
    _store->Report("union", "T1");
    EXPECT_EQ(_network->Sent, 1);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(_store->Confirmed.empty());

    // The product has two names: "union" is the id used with the store service, and
    // "mitosa.unionboost" is the store's own id, which the server's reply carries.
    InApp().RegisterOnServerReply("T1", "mitosa.unionboost", true);
    EXPECT_THAT(answers, ElementsAre(PurchaseResult::Success));
    EXPECT_THAT(_store->Confirmed, ElementsAre("T1"));
    EXPECT_THAT(Payments(), ElementsAre("revenue union x1 1.99"));
    // A block of -1 seconds is how the node takes down the one it put up at the start of the
    // purchase.
    EXPECT_EQ(_blocks.back().first, -1.0f);

    // A second answer for the same purchase confirms nothing again, pays nothing and answers nobody.
    InApp().RegisterOnServerReply("T1", "mitosa.unionboost", true);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(_store->Confirmed.size(), 1u);
    EXPECT_EQ(Payments().size(), 1u);
}

TEST_F(InAppNodeTest, APurchaseWhileOfflineIsHeldForTheConnectionAndAnsweredWhenTheServerIs) {
    _store->Initialized();
    _root->Room.RoomConnectionState.SetValue(Model::RoomConnectionStateEnum::Disconnected);
    std::vector<PurchaseResult> answers;
    InApp().BuyCoins(Model::CoinsShopTypeEnum::SmallPack, Recorder(answers));
    ExpectLog("Scheduling purchase sync SKU: smallIcons order: T7");
    _store->Report("smallIcons", "T7");
    EXPECT_EQ(_network->Sent, 0);
    // While disconnected the packet is queued instead of sent, and the caller is left waiting
    // rather than told of a failure.
    EXPECT_EQ(_network->Scheduled.size(), 1u);

    _network->SendScheduled();
    InApp().RegisterOnServerReply("T7", "mitosa.smallcoinspack", true);
    EXPECT_THAT(answers, ElementsAre(PurchaseResult::Success));
    EXPECT_EQ(Payments().size(), 1u);
}

TEST_F(InAppNodeTest, APurchaseTheServerRefusesIsFinishedAtTheStoreAndFailsWithoutPayment) {
    _store->Initialized();
    std::vector<PurchaseResult> answers;
    InApp().BuyUnlimitedSkins(Recorder(answers));
    _store->Report("skins", "T2");
    InApp().RegisterOnServerReply("T2", "mitosa.unlimitedskins", false);
    EXPECT_THAT(answers, ElementsAre(PurchaseResult::Fail));
    // A refusal is final, so the transaction is still confirmed; otherwise the store would keep it
    // open. Only the revenue is left out.
    EXPECT_THAT(_store->Confirmed, ElementsAre("T2"));
    EXPECT_TRUE(Payments().empty());
}

TEST_F(InAppNodeTest, AnAnswerAboutAnotherPurchaseNeverAnswersTheWaitingOne) {
    _store->Initialized();
    _root->Room.RoomConnectionState.SetValue(Model::RoomConnectionStateEnum::Disconnected);
    std::vector<PurchaseResult> coins;
    InApp().BuyCoins(Model::CoinsShopTypeEnum::MediumPack, Recorder(coins));
    _store->Report("mediumIcons", "T3");
    // The block has lapsed; the player now buys every skin, and the coins' late answer arrives.
    std::vector<PurchaseResult> skins;
    InApp().BuyUnlimitedSkins(Recorder(skins));
    // One callback waits at a time: starting the skins purchase answers the coins callback with
    // Fail before taking its place.
    EXPECT_THAT(coins, ElementsAre(PurchaseResult::Fail));
    InApp().RegisterOnServerReply("T3", "mitosa.mediumcoinspack", true);
    EXPECT_TRUE(skins.empty());
    // T3 is recognised by its transaction and finished at the store, but its caller is gone. The
    // skins callback is not answered in its stead, and no revenue is logged.
    EXPECT_THAT(_store->Confirmed, ElementsAre("T3"));
    EXPECT_TRUE(Payments().empty());

    // An answer by product alone, for a transaction not pending here, is for the skins only if it names them.
    InApp().RegisterOnServerReply("X", "mitosa.massboost", true);
    EXPECT_TRUE(skins.empty());
    InApp().RegisterOnServerReply("X", "mitosa.unlimitedskins", true);
    EXPECT_THAT(skins, ElementsAre(PurchaseResult::Success));
}

TEST_F(InAppNodeTest, TheLogInSyncReportsOwnedProductsOnceAndItsAnswersPayNothing) {
    _store->Initialized();
    // A transaction and receipt mark the product as owned; the entries made by Initialized have
    // neither.
    _store->Listed[0] = _store->Purchase("skins", "OLD");
    _root->Room.RoomConnectionState.SetValue(Model::RoomConnectionStateEnum::LoadingData);
    ExpectLog("Sync NonConsumable: skins");
    InApp().SyncNonConsumable();
    // The repeated call adds nothing, so the one scheduled packet below covers both.
    InApp().SyncNonConsumable();
    EXPECT_EQ(_network->Scheduled.size(), 1u);

    std::vector<PurchaseResult> boost;
    InApp().BuyBoost(Net::BoostTypeEnum::ExtraMass, Recorder(boost));
    // This reply belongs to a purchase that was owned before, not to the boost now waiting. It is
    // confirmed at the store, yet leaves the boost callback alone and logs no revenue.
    InApp().RegisterOnServerReply("OLD", "mitosa.unlimitedskins", true);
    EXPECT_THAT(_store->Confirmed, ElementsAre("OLD"));
    EXPECT_TRUE(boost.empty());
    EXPECT_TRUE(Payments().empty());
}

TEST_F(InAppNodeTest, EveryBuyThatCannotStartIsAnsweredFailOnceWithNoBlockLeftUp) {
    std::vector<PurchaseResult> early;
    AllowLog("IAP purchase failed");
    // The store has not come up yet, so the buy fails on the spot and never reaches
    // InitiatePurchase.
    InApp().BuyBoost(Net::BoostTypeEnum::ShowMass, Recorder(early));
    EXPECT_THAT(early, ElementsAre(PurchaseResult::Fail));
    EXPECT_TRUE(_store->Started.empty());

    _store->Initialized();
    std::vector<PurchaseResult> unknown;
    ExpectLog("Unknown coins type: Video");
    InApp().BuyCoins(Model::CoinsShopTypeEnum::Video, Recorder(unknown));
    ExpectLog("Unknown boost type: 7");
    InApp().BuyBoost(static_cast<Net::BoostTypeEnum>(7), Recorder(unknown));
    ExpectLog("Unknown boost type: -1");
    // The values 7 and -1 fall on either side of the known boosts, so both ends of the range check
    // are tried.
    InApp().BuyBoost(static_cast<Net::BoostTypeEnum>(-1), Recorder(unknown));
    EXPECT_THAT(unknown, ElementsAre(PurchaseResult::Fail, PurchaseResult::Fail, PurchaseResult::Fail));
    // No block was raised at all by the four refused buys, not even one taken down again.
    EXPECT_TRUE(_blocks.empty());
    EXPECT_TRUE(_store->Started.empty());

    std::vector<PurchaseResult> failed;
    InApp().BuyBoost(Net::BoostTypeEnum::ShowMass, Recorder(failed));
    _store->Listener.lock()->OnPurchaseFailed("showmass", "cancelled");
    // The store may report a failure twice; the first report uses up the callback, so the second
    // answers nobody.
    _store->Listener.lock()->OnPurchaseFailed("showmass", "cancelled");
    EXPECT_THAT(failed, ElementsAre(PurchaseResult::Fail));
    EXPECT_EQ(_blocks.back().first, -1.0f);
}

TEST_F(InAppNodeTest, APurchaseWhoseReceiptCannotBeReadFailsWithoutQuotingIt) {
    _store->Initialized();
    std::vector<PurchaseResult> answers;
    InApp().BuyBoost(Net::BoostTypeEnum::Union, Recorder(answers));
    StoreProductInfo broken = _store->Purchase("union", "T9");
    // The outer object is never closed, so the receipt cannot be parsed. Its text must stay out of
    // the log even in the error message, which names only the product and the order.
    broken.Receipt = "{\"Payload\": \"secret-token-and-more\"";
    ExpectLog("Purchase sync SKU: union order: T9 not sent");
    _store->Listener.lock()->ProcessPurchase(broken);
    EXPECT_THAT(answers, ElementsAre(PurchaseResult::Fail));
    EXPECT_EQ(_network->Sent, 0);
    EXPECT_EQ(Mitosa::Testing::CountLogged("secret-token"), 0);
}

TEST_F(InAppNodeTest, PricesComeFromTheStoreOnlyForStoreProducts) {
    // Before the store is up there is no price to give, so the result is empty rather than a
    // default.
    EXPECT_FALSE(InApp().GetCoinsPrice(Model::CoinsShopTypeEnum::SmallPack).has_value());
    _store->Initialized();
    EXPECT_EQ(InApp().GetCoinsPrice(Model::CoinsShopTypeEnum::SmallPack), "$1.99");
    EXPECT_EQ(InApp().GetBoostPrice(Net::BoostTypeEnum::Union), "$1.99");
    EXPECT_FALSE(InApp().GetCoinsPrice(Model::CoinsShopTypeEnum::Video).has_value());
    EXPECT_FALSE(InApp().GetBoostPrice(static_cast<Net::BoostTypeEnum>(3)).has_value());
}

TEST_F(InAppNodeTest, RestoreOnlyShowsABlockUnlessTheStoreRestoresOnRequest) {
    _store->Initialized();
    InApp().Restore();
    EXPECT_EQ(_blocks.back(), std::make_pair(InAppNode::kRestoreHintSeconds, std::string("Restoring")));
    // The store's restore was not asked for: the handler it would have received is still empty.
    EXPECT_FALSE(_store->RestoreDone);

    _store->Restores = true;
    InApp().Restore();
    EXPECT_EQ(_blocks.back().first, InAppNode::kRestoreBlockSeconds);
    // Empties the stored handler before calling it, so it can run once only. Its call takes the
    // restore block down.
    std::exchange(_store->RestoreDone, nullptr)(true);
    EXPECT_EQ(_blocks.back().first, -1.0f);
}

TEST_F(InAppNodeTest, ACallbackThatBuysAgainFromItsAnswerKeepsItsNewPurchase) {
    _store->Initialized();
    std::vector<PurchaseResult> second;
    InApp().BuyBoost(Net::BoostTypeEnum::Union,
                     [&](PurchaseResult) { InApp().BuyBoost(Net::BoostTypeEnum::ExtraMass, Recorder(second)); });
    _store->Report("union", "T1");
    InApp().RegisterOnServerReply("T1", "mitosa.unionboost", true);
    _store->Report("mass", "T2");
    InApp().RegisterOnServerReply("T2", "mitosa.massboost", true);
    EXPECT_THAT(second, ElementsAre(PurchaseResult::Success));
}

}  // namespace
}  // namespace Mitosa::Platform::Testing
