// The analytics library and the game's events, against a network that records each call: what is sent, in which
// form, and what is dropped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/io/analytics_service.h"
#include "model/battle/player.h"
#include "services/analytics/analytics_manager.h"
#include "services/analytics/analytics_node.h"
#include "services/analytics/game_events.h"
#include "services_fixture.h"
#include "storage/one_record_storage.h"
#include "support/log_watch.h"

namespace Mitosa::Platform::Testing {
namespace {

using Mitosa::Testing::ExpectLog;
using testing::ElementsAre;
using testing::IsEmpty;

// Sends events and user properties towards a network that writes each call down as a line of text,
// then compares the lines and their order. The base fixture provides that network before anything
// uses it, and the later fixture adds a tree with game, room and controls, where a battle is
// played by changing model values and stepping the virtual clock. The manager drops what comes
// before its Init, while the adapter used on its own holds early calls and replays them.
class AnalyticsTest : public testing::Test {
protected:
    AnalyticsTest() {
        auto network = std::make_unique<RecordingAnalytics>();
        _network = network.get();
        PlatformSdk::Current().ProvideAnalytics(std::move(network));
    }

    std::vector<std::string>& Calls() { return _network->Calls; }

    Engine _engine{EngineOptions{.VirtualClock = true}};
    RecordingAnalytics* _network = nullptr;
};

TEST_F(AnalyticsTest, BeforeInitEveryCallIsDroppedWithAWarningAndAfterItEachTakesItsForm) {
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    ExpectLog("Analytics adapter is null");
    // These two calls are lost for good: the list at the end starts with "init" and has no trace
    // of them.
    analytics.ProcessEvent(std::make_shared<CustomEvent>("lost"));
    analytics.Set("lost", 1);
    EXPECT_THAT(Calls(), IsEmpty());

    analytics.Init();
    ExpectLog("AnalyticsManager: Already initialized");
    analytics.Init();
    // 499 units with two decimals make 4.99. A payment goes out as revenue rather than as an
    // event, and the transaction id and currency are not part of that call.
    analytics.ProcessEvent(std::make_shared<PaymentEvent>("T1", "union", Decimal::FromUnits(499, 2), "USD", 1));
    analytics.ProcessEvent(std::make_shared<CustomEvent>("battle_start"));
    // An unsupported parameter costs only itself: "mixed" is still sent, without d. The others
    // come out sorted by name, b, i, s, although they were given as s, i, b.
    ExpectLog("Unknown parameter type Mitosa::Platform::DecimalEventParameter");
    analytics.ProcessEvent(std::make_shared<CustomEvent>(
        "mixed",
        EventParameters{std::make_shared<StringEventParameter>("s", "x"),
                        std::make_shared<DecimalEventParameter>("d", Decimal::FromUnits(15, 1)),
                        std::make_shared<IntEventParameter>("i", 3), std::make_shared<BoolEventParameter>("b", true)}));
    analytics.Set("double", 3.5);
    // 2 to the power 40 does not fit 32 bits and is sent as text, hence the quotes in the expected
    // line. The decimal in the next call goes as the plain number 1.25, though a decimal is
    // refused as an event parameter.
    analytics.Set("big", std::int64_t{1} << 40);
    analytics.Set("money", Decimal::FromUnits(125, 2));
    analytics.SetOnce("epoch", DateTime(1970, 6, 1, 0, 0, 0, DateTimeKind::Utc));
    analytics.SetOnce("later", DateTime(1970 + 1, 1, 1, 0, 0, 10, DateTimeKind::Utc));
    EXPECT_THAT(Calls(),
                ElementsAre("init", "revenue union x1 4.99", "event battle_start {}",
                            "event mixed {b=true, i=3, s=\"x\"}", "set double=3.5", "set big=\"1099511627776\"",
                            "set money=1.25", "once epoch=0", "once later=31536010"));
}

TEST_F(AnalyticsTest, TheAdapterHoldsWhatComesBeforeTheNetworkAndReplaysPropertiesFirst) {
    AmplitudeAdapter adapter;
    // The event is given first on purpose: the replay still puts both properties ahead of it, in
    // their own order, so the event is logged with them already set.
    adapter.ProcessEvent(std::make_shared<CustomEvent>("early"));
    adapter.SetOnce("first", true);
    adapter.Set("second", 2);
    EXPECT_THAT(Calls(), IsEmpty());
    adapter.Init();
    // A second Init neither starts the network again nor replays the queue, which is why each line
    // is expected once.
    adapter.Init();
    EXPECT_THAT(Calls(), ElementsAre("init", "once first=true", "set second=2", "event early {}"));
}

TEST_F(AnalyticsTest, TheEnginesOwnEventsTakeTheSameRoadOnceInitialised) {
    AnalyticsManager::Instance().Init();
    // The float arrives as the text "1.5", quotes included, while the manager's own double
    // property above stays a number.
    AnalyticsService::Current().SendCustomEvent({"tutorialTime", {{"sceneName", std::string("Eat")}, {"time", 1.5f}}});
    EXPECT_THAT(Calls(), ElementsAre("init", "event tutorialTime {sceneName=\"Eat\", time=\"1.5\"}"));
}

TEST_F(AnalyticsTest, ParametersAndTheShopsEventsSayWhatTheyCarry) {
    EXPECT_EQ(BoolEventParameter("b", true).StringValue(), "1");
    EXPECT_EQ(BoolEventParameter("b", false).StringValue(), "0");
    // 4990 units with three decimals keep their scale, so the trailing zero stays: "4.990", not
    // "4.99".
    EXPECT_EQ(DecimalEventParameter("d", Decimal::FromUnits(4990, 3)).StringValue(), "4.990");

    // Flattens an event to its name followed by name=value texts in the event's own order; nothing
    // is sorted here, so the expectations also fix the order of the parameters.
    const auto names = [](const IAnalyticsEvent& event) {
        std::vector<std::string> texts{event.Name()};
        for (const auto& parameter : event.Parameters())
            texts.push_back(parameter->Name + "=" + parameter->StringValue());
        return texts;
    };
    // With no data the parameter is left out altogether rather than sent empty; compare the next
    // line, where "Saw" adds it.
    EXPECT_THAT(names(RewardedAd("shop_coins", std::nullopt)), ElementsAre("rewarded_ads", "placement=shop_coins"));
    EXPECT_THAT(names(RewardedAd("shop_skin", "Saw")), ElementsAre("rewarded_ads", "placement=shop_skin", "data=Saw"));
    EXPECT_THAT(names(ShopBoostSoftBought(Net::BoostTypeEnum::ExtraMass)),
                ElementsAre("shop_boost_soft", "type=ExtraMass"));
    EXPECT_THAT(names(ShopMassSoftBought(Net::MassSkinEnum::Heart)), ElementsAre("shop_mass_soft", "type=Heart"));
    // A value outside the enum has no name, so its number is written instead.
    EXPECT_THAT(names(ShopBoostSoftBought(static_cast<Net::BoostTypeEnum>(9))),
                ElementsAre("shop_boost_soft", "type=9"));
    EXPECT_THAT(names(ShopSkinAdsBought({Net::PlayerSkinEnum::Corpuscle, DateTime::MinValue})),
                ElementsAre("shop_skin_ads", "skin=Corpuscle"));
    EXPECT_THAT(
        names(PaymentEvent("T", "skins", Decimal::FromUnits(199, 2), "EUR", 1)),
        ElementsAre("payment", "transaction_id=T", "product=skins", "currency=EUR", "revenue=1.99", "quantity=1"));
}

using ControlsOnly = Storage::Testing::ControlsOnlyStorage;

class BattleRoot final : public Core::RootUpdaterNode {
public:
    Model::GameModel Game;
    Model::RoomModel Room;
    ControlsOnly Storage;
    AnalyticsNode* Analytics = nullptr;

protected:
    void OnConstruct() override {
        RegisterInChildren(&Game);
        RegisterInChildren(&Room);
        // Registered under the interface, the type it is to be looked up by; without the explicit
        // argument it would go in as the concrete class.
        RegisterInChildren<Storage::ILocalStorage>(&Storage);
        auto node = std::make_unique<AnalyticsNode>();
        Analytics = node.get();
        // The false goes with the fixture's SetActiveAsync call: the node is switched on by hand
        // once the tree is initialised.
        AddNode(std::move(node), false);
    }
    REFLECT_INJECTABLE(BattleRoot, (Core::RootUpdaterNode), (), (), ())
};

class AnalyticsNodeTest : public AnalyticsTest {
protected:
    AnalyticsNodeTest() {
        AnalyticsManager::Instance().Init();
        // Removes the "init" line left by the manager, so the tests compare only what the node
        // causes. The base constructor has already provided the network that Init reaches.
        Calls().clear();
        EXPECT_TRUE(Core::NodeTree::InitNodes(_root.get()).IsCompleted());
        EXPECT_TRUE(Core::NodeTree::SetActiveAsync(_root->Analytics, true).IsCompleted());
        // The controls' change stream reports their first values a frame after it is subscribed to.
        _engine.Step(0.02);
    }

    /// A battle of `seconds` on the virtual clock, reaching `maxMass`.
    void Battle(double seconds, int maxMass) {
        _root->Game.BattleStartTime = DateTime::UtcNow();
        // Setting a player starts the battle and setting null ends it. The start time is written
        // before the player appears, so the length is counted from this battle and not from an
        // earlier one.
        _root->Room.Player.SetValue(std::make_shared<Model::Player>(Net::PlayerConnectedPacket{}));
        _root->Game.MaxMass.SetValue(maxMass);
        _engine.Step(seconds);
        _root->Room.Player.SetValue(nullptr);
    }

    Core::NodeOwner<BattleRoot> _root = Core::MakeNode<BattleRoot>();
};

TEST_F(AnalyticsNodeTest, TheControlsGoBeforeTheFirstBattleAndAgainOnlyAfterTheyChange) {
    Battle(59.9, 420);
    // The mass is lower than in the first battle, so the expected 30 shows that no maximum is
    // carried over from the 420 before it.
    Battle(1.0, 30);
    _root->Storage.Controls.SwapControls.SetValue(true);
    // Lets the change stream deliver the new value before the next battle starts. One changed
    // control makes all five properties go out again, ahead of battle_start.
    _engine.Step(0.02);
    Battle(2.0, 40);
    // Seconds are cut, not rounded: 59.9 becomes 59. The second battle has no "set" lines before
    // it because no control changed in between.
    EXPECT_THAT(Calls(),
                ElementsAre("set ControlsTwoButtons=false", "set ControlsSuperfeed=true", "set ControlsSwap=false",
                            "set ControlsFloating=false", "set ControlsHandbrake=false", "event battle_start {}",
                            "event battle_end {max_mass=420, seconds=59}", "event battle_start {}",
                            "event battle_end {max_mass=30, seconds=1}", "set ControlsTwoButtons=false",
                            "set ControlsSuperfeed=true", "set ControlsSwap=true", "set ControlsFloating=false",
                            "set ControlsHandbrake=false", "event battle_start {}",
                            "event battle_end {max_mass=40, seconds=2}"));
}

}  // namespace
}  // namespace Mitosa::Platform::Testing
