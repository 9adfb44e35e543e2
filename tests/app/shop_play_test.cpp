// The shop played through its screens, with the sandbox services, against the local server in the same process:
// what is bought there is what the next battle shows, and what reaches the server and the analytics log. A coin pack
// bought online, offline and refused.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "devserver/dev_server.h"
#include "engine/canvas/rect_transform.h"
#include "engine/desktop/sandbox_services.h"
#include "engine/scene/world.h"
#include "engine/sdk/platform_sdk.h"
#include "model/account/account_info_model.h"
#include "model/account/boost_model.h"
#include "model/account/emoticon_model.h"
#include "model/account/player_skins_model.h"
#include "model/skins/skin_data.h"
#include "play_fixture.h"
#include "screens/battle/ui_emoticons.h"
#include "screens/dialogs/ui_screen_block.h"
#include "screens/dialogs/ui_test_video.h"
#include "screens/shop/ui_shop.h"
#include "support/log_watch.h"
#include "ui/manager/ui_canvas.h"

namespace Mitosa::App::Testing {
namespace {

using ::Mitosa::Testing::AllowLog;
using ::Mitosa::Testing::ExpectLog;
using Model::MassSkinEnum;
using Model::PlayerSkinEnum;

// The balance each server starts the account with; the tests state later balances as sums from it,
// such as 1000 + 500 after the small pack.
constexpr std::int32_t kCoins = 1000;
// Start mass given to the server. An own cell with the boost should weigh about 80, one without it
// about 40.
constexpr float kStartMass = 40.0f;
constexpr std::int32_t kSmallPackCoins = 500;

// A test calls Start, then OpenShop, whose model reference it keeps for finding rows and for
// leaving through PlayFromTheMenu. Server answers arrive only while frames are played, so results
// are polled with PlayUntil instead of being read straight after a click.
class ShopPlayTest : public PlayFixture {
protected:
    // The base fixture is built first, so its services, DataFolder among them, must be registered
    // by the time this body asks for them.
    ShopPlayTest() {
        ProvideSandboxServices(Services::Get<DataFolder>());
        AllowLog("Sandbox");
    }

    // Bots, coins and start mass are overwritten whatever the caller passes; other options, such
    // as RefuseReceipts, keep the caller's value. Without bots, no other cell disturbs the mass
    // and balance checks.
    void Start(DevServer::ServerOptions options = {}) {
        options.Bots = 0;
        options.Coins = kCoins;
        options.StartMass = kStartMass;
        StartServer(options);
        ASSERT_NO_FATAL_FAILURE(LaunchOnline());
    }

    // A controller that does not exist yet counts as not opened, so this can be polled before the
    // screen has been created.
    template <class Controller>
    bool IsOpened() {
        const auto* controller = Screens().GetController<Controller>();
        return controller && controller->State() == UI::UIStateEnum::Opened;
    }

    // Waits with EXPECT because googletest's ASSERT macros need a function that returns void, and
    // this one returns a reference.
    UI::UIShopModel& OpenShop() {
        MenuButtons().Shop.Invoke();
        EXPECT_TRUE(PlayUntil([&] { return States().CurrentState().IsReady && IsOpened<UI::UIShopController>(); }));
        return *Screens().GetModel<UI::UIShopModel>();
    }

    /// Back to the menu, and into a battle from its Play button.
    void PlayFromTheMenu(UI::UIShopModel& shop) {
        // The shop has to be closed and the menu's own buttons opened before Play is pressed; the
        // menu state alone does not show that its screen is up.
        shop.Close.Invoke();
        ASSERT_TRUE(PlayUntil([&] {
            return States().CurrentState().Is<MainMenuState>() && States().CurrentState().IsReady &&
                   IsOpened<UI::UIMainMenuButtonsController>();
        }));
        MenuButtons().Play.Invoke();
        // The state can be ready before the server has sent the player's cell. Waiting for exactly
        // one own cell lets callers read the own mass at once.
        ASSERT_TRUE(PlayUntil([&] {
            return States().CurrentState().Is<BattleState>() && States().CurrentState().IsReady && OwnCells() == 1;
        })) << "never entered play";
    }

    // Returns the first row that matches, or null. The pointer is not owning: it lasts only as
    // long as the list, or another holder, keeps the row.
    template <class Row>
    static Row* Find(Binding::ListProperty<Row>& list, auto matches) {
        for (int i = 0; i < list.Count(); ++i) {
            if (matches(*list[i])) return list[i].get();
        }
        return nullptr;
    }

    /// Clicks with the mouse in the middle of that object of the named screen, as a player would.
    void ClickOn(std::string_view canvas, std::string_view path) {
        SceneObject* found = nullptr;
        // The walk cannot stop early, so `!found` keeps the first hit. The name is matched by its
        // ending, which allows a prefix, and the UICanvas check passes over other objects with the
        // same ending.
        World::Current().ForEachObject([&](SceneObject& object) {
            if (!found && object.Name().ends_with(canvas) && object.GetComponent<UI::UICanvas>())
                found = object.Find(path);
        });
        ASSERT_NE(found, nullptr) << canvas << "/" << path;
        // Corners 0 and 2 are diagonally opposite, so their mean is the centre: (0, 0) and (10, 4)
        // give (5, 2).
        const std::array<Vector3, 4> corners = found->GetComponent<RectTransform>()->WorldCorners();
        const Vector3 middle = (corners[0] + corners[2]) * 0.5f;
        const Camera& camera = *Root().Resolve<Model::CameraModel>()->UICamera.Get()->GetComponent<Camera>();
        const Vector2 at = camera.WorldToScreen(middle);
        // The pointer spends a frame one pixel to the right, so that arriving at the target is a
        // real movement even if the mouse was already there.
        Input().MouseMoved(at + Vector2(1.0f, 0.0f));
        PlayFrame();
        Input().MouseMoved(at);
        // The button stays down for two frames, so press and release fall in different frames; the
        // last frame lets the release take effect.
        Input().MouseButtonDown(MouseButton::Left);
        PlayFrame();
        PlayFrame();
        Input().MouseButtonUp(MouseButton::Left);
        PlayFrame();
    }

    /// The small coin pack's row, once the store has priced it.
    UI::UIShopModel::CoinsData* SmallPack(UI::UIShopModel& shop) {
        auto* pack = Find(shop.Coins, [](const auto& row) {
            return row.Type.Value() == static_cast<int>(Model::CoinsShopTypeEnum::SmallPack);
        });
        // A price that is unset and one that is empty both count as missing. Null therefore means
        // either no such row or no price in time, and callers check for both at once.
        if (pack && !PlayUntil([&] { return !pack->PriceText.Value().value_or("").empty(); })) return nullptr;
        return pack;
    }

    std::int32_t Coins() { return Root().AccountInfoModel->Coins.Value(); }
    Model::EmoticonModel& Emoticons() { return *Root().Resolve<Model::EmoticonModel>(); }
    Model::PlayerSkinsModel& Skins() { return *Root().Resolve<Model::PlayerSkinsModel>(); }

    /// The emoticons that the own fed masses carry, as the server sent them back.
    bool OwnMassCarries(MassSkinEnum emoticon) {
        // Masses of other owners are skipped, so only the player's own feed can satisfy this. The
        // cast gives null for a missing skin or one of another kind, and the search goes on.
        for (const auto& [id, record] : Room().Objects) {
            if (record->Type() != Model::BattleObjectTypeEnum::Mass ||
                record->OwnerId().Value() != Room().PlayerId.Value())
                continue;
            const auto* skin = dynamic_cast<const Model::MassSkinData*>(record->Skin());
            if (skin && skin->Skin() == emoticon) return true;
        }
        return false;
    }
    /// The skin that the server gives the own cells.
    std::optional<PlayerSkinEnum> OwnCellSkin() {
        // Empty until an own cell with a player skin has arrived. An empty optional never equals a
        // skin, so the comparison can be polled.
        for (const auto& [id, record] : Room().PlayerCells) {
            if (record->OwnerId().Value() != Room().PlayerId.Value()) continue;
            if (const auto* skin = dynamic_cast<const Model::PlayerSkinData*>(record->Skin())) return skin->Skin();
        }
        return std::nullopt;
    }
};

TEST_F(ShopPlayTest, AnEmoticonAndABoostBoughtWithCoinsAreUsedInTheNextBattle) {
    Start();
    UI::UIShopModel& shop = OpenShop();
    // Both lines are announced before the purchases that log them.
    ExpectLog("Sandbox analytics: event shop_mass_soft {type=\"Heart\"}");
    ExpectLog("Sandbox analytics: event shop_boost_soft {type=\"ExtraMass\"}");

    auto* heart = Find(shop.Emoticons, [](const auto& row) { return row.Skin == MassSkinEnum::Heart; });
    ASSERT_NE(heart, nullptr);
    ASSERT_TRUE(PlayUntil([&] { return heart->CanPurchase.Value(); }));
    heart->ClickFromUI();
    // One purchase adds ten to a count that the shop row and, later, the battle picker must both
    // show.
    ASSERT_TRUE(PlayUntil([&] { return Emoticons().GetEmoticonCount(MassSkinEnum::Heart) == 10; }));
    EXPECT_EQ(heart->InventoryAmount.Value(), 10);

    auto* extraMass = Find(shop.Boosts, [](const auto& row) { return row.Boost == Net::BoostTypeEnum::ExtraMass; });
    ASSERT_NE(extraMass, nullptr);
    ASSERT_TRUE(PlayUntil([&] { return extraMass->SoftCanBuy.Value(); }));
    extraMass->SoftBuy.Invoke();
    ASSERT_TRUE(PlayUntil([&] { return extraMass->IsBought.Value(); }));
    EXPECT_FALSE(extraMass->SoftCanBuy.Value()) << "a running boost is not bought again with coins";
    // The two purchases cost 450 together, leaving 550. The balance is awaited separately, since
    // it need not change in the same frame as the bought flag.
    ASSERT_TRUE(PlayUntil([&] { return Coins() == kCoins - 150 - 300; }));

    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu(shop));
    // Twice the start mass, and perhaps a bite of food since.
    EXPECT_GE(OwnMass(), static_cast<int>(kStartMass * 2));
    // With a start mass of 40 the accepted range is 80 to 119: an unboosted cell falls below it,
    // and the upper end leaves room for food.
    EXPECT_LT(OwnMass(), static_cast<int>(kStartMass * 3));

    // The picker offers what was bought; the next feed carries it to the server, which sends it back on the mass.
    ASSERT_TRUE(PlayUntil([&] { return IsOpened<UI::UIEmoticonsController>(); }));
    auto& picker = *Screens().GetModel<UI::UIEmoticonsModel>();
    auto* offered = Find(picker.Emoticons, [](const auto& row) { return row.Skin == MassSkinEnum::Heart; });
    ASSERT_NE(offered, nullptr);
    EXPECT_TRUE(offered->Visible.Value());
    EXPECT_EQ(offered->Count.Value(), 10);
    offered->ClickFromUI();
    EXPECT_EQ(Emoticons().Selected.Value(), MassSkinEnum::Heart);
    // Space feeds. It is held over two frames so that the press is seen before the release.
    Input().KeyDown(Key::Space);
    PlayFrame();
    PlayFrame();
    Input().KeyUp(Key::Space);
    EXPECT_TRUE(PlayUntil([&] { return OwnMassCarries(MassSkinEnum::Heart); }, 10s));
}

TEST_F(ShopPlayTest, ASkinUnlockedByTheTestVideoIsTheOneTheServerGivesTheNextBattle) {
    Start();
    UI::UIShopModel& shop = OpenShop();
    ExpectLog("Sandbox analytics: event rewarded_ads {data=\"Saw\", placement=\"shop_skin\"}");
    ExpectLog("Sandbox analytics: event shop_skin_ads {skin=\"Saw\"}");
    auto* saw = Find(shop.PlayerSkins, [](const auto& row) { return row.Skin == PlayerSkinEnum::Saw; });
    ASSERT_NE(saw, nullptr);
    EXPECT_EQ(saw->State.Value(), 0);

    // The test video says so on screen until it has played to its end.
    auto& video = *Screens().GetModel<UI::UITestVideoModel>();
    ASSERT_TRUE(PlayUntil([&] { return Root().Resolve<Model::IAds>()->Available(); }));
    saw->ClickFromUI();
    // The video must be seen to start first; otherwise the wait for it to be gone would succeed at
    // once.
    ASSERT_TRUE(PlayUntil([&] { return video.IsShowing.Value(); }));
    EXPECT_FALSE(video.SecondsText.Value().value_or("").empty());
    ASSERT_TRUE(PlayUntil([&] { return !video.IsShowing.Value(); }, 20s));

    // The open shop picks the skin once the server has unlocked it.
    ASSERT_TRUE(PlayUntil([&] { return Skins().SelectedSkin.Value() == PlayerSkinEnum::Saw; }));
    // The row's state goes from 0 before the video to 1 once the skin is unlocked and selected.
    EXPECT_EQ(saw->State.Value(), 1);
    EXPECT_EQ(Coins(), kCoins) << "the video paid for the skin";
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu(shop));
    EXPECT_TRUE(PlayUntil([&] { return OwnCellSkin() == PlayerSkinEnum::Saw; }, 10s));
}

TEST_F(ShopPlayTest, TheTestVideosSkipButtonEndsItAndUnlocksNothing) {
    Start();
    UI::UIShopModel& shop = OpenShop();
    auto* saw = Find(shop.PlayerSkins, [](const auto& row) { return row.Skin == PlayerSkinEnum::Saw; });
    ASSERT_NE(saw, nullptr);
    auto& video = *Screens().GetModel<UI::UITestVideoModel>();
    ASSERT_TRUE(PlayUntil([&] { return Root().Resolve<Model::IAds>()->Available(); }));
    saw->ClickFromUI();
    ASSERT_TRUE(PlayUntil([&] { return video.IsShowing.Value(); }));
    ExpectLog("The ad was skipped before reaching the end.");
    ClickOn("UITestVideo", "Shade/Safe/Card/Skip");
    ASSERT_TRUE(PlayUntil([&] { return !video.IsShowing.Value(); }));
    // Nothing should change here, so there is no event to wait for. A further second of frames
    // gives a wrongly granted skin time to show up before the checks.
    PlayFor(1.0);
    EXPECT_EQ(saw->State.Value(), 0);
    EXPECT_EQ(Skins().SelectedSkin.Value(), PlayerSkinEnum::Default);
    EXPECT_EQ(::Mitosa::Testing::CountLogged("Sandbox analytics: event rewarded_ads"), 0);
}

TEST_F(ShopPlayTest, ACoinPackBoughtInTheShopReachesTheBalance) {
    Start();
    auto* pack = SmallPack(OpenShop());
    ASSERT_NE(pack, nullptr);
    // The sandbox store says that its purchase is a test.
    ExpectLog("Sandbox store: test purchase of smallIcons");
    pack->ClickFromUI();
    ASSERT_TRUE(PlayUntil([&] { return Coins() == kCoins + kSmallPackCoins; }));
}

TEST_F(ShopPlayTest, ACoinPackBoughtOfflineIsCountedOnceWhenTheServerComesBack) {
    AllowLog("NetworkSocket::SocketError() disconnect reason");
    AllowLog("The server list could not be fetched");
    AllowLog("Server closed connection");
    AllowLog("Not connected");
    Start();
    auto* pack = SmallPack(OpenShop());
    ASSERT_NE(pack, nullptr);
    // The ports are read while the server still exists. The restarted one has to listen on the
    // same ones, because the running client keeps the addresses it was launched with.
    const DevServer::ServerOptions samePorts{
        .HttpPort = _server->HttpPort(), .GamePort = _server->GamePort(), .WebSocketPort = _server->WebSocketPort()};
    _server.reset();
    // The purchase must wait until the client has noticed the loss, or it could still be made as
    // an online one.
    ASSERT_TRUE(PlayUntil([&] { return !Room().IsConnected(); }));
    pack->ClickFromUI();
    PlayFor(2.0);
    EXPECT_EQ(Coins(), kCoins);

    // Start is not used again, since it would also launch the client a second time. The new server
    // begins at 1000 coins, so a balance of 1500 shows that the offline pack was added.
    DevServer::ServerOptions again = samePorts;
    again.Bots = 0;
    again.Coins = kCoins;
    StartServer(again);
    ASSERT_TRUE(PlayUntil([&] { return Room().IsConnected() && Coins() == kCoins + kSmallPackCoins; }));
    // A second count of the same pack could come late and would make 2000, so play goes on before
    // the balance is checked again.
    PlayFor(2.0);
    EXPECT_EQ(Coins(), kCoins + kSmallPackCoins) << "the shop's own sum and the server's are one purchase";
}

TEST_F(ShopPlayTest, ACoinPackTheServerRefusesLeavesTheBalanceAndNoBlock) {
    ExpectLog("Server discard our purchase with status: 1");
    Start({.RefuseReceipts = true});
    auto* pack = SmallPack(OpenShop());
    ASSERT_NE(pack, nullptr);
    pack->ClickFromUI();
    // A refusal leaves the balance as it was, so the log line is the signal that the server has
    // answered.
    ASSERT_TRUE(PlayUntil([&] { return ::Mitosa::Testing::CountLogged("Server discard our purchase") > 0; }));
    PlayFor(1.0);
    EXPECT_EQ(Coins(), kCoins);
    // The screen block must be lifted after a refusal too, or the player could not go on using the
    // shop.
    EXPECT_FALSE(Screens().GetModel<UI::UIScreenBlockModel>()->IsBlocked.Value());
}

}  // namespace
}  // namespace Mitosa::App::Testing
