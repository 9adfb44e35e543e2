// The shop inside the whole client, with the store, the videos and the connection answered by hand: what each
// tab offers, what each purchase sends and when, and that a late answer never overwrites a balance that moved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/states/menu_states.h"
#include "model/account/account_info_model.h"
#include "model/account/boost_model.h"
#include "model/account/player_skins_model.h"
#include "model/account/shop_model.h"
#include "model/room/room_model.h"
#include "model/room/screen_block_model.h"
#include "platform_fakes.h"
#include "screens/menu/ui_main_menu.h"
#include "screens/shop/ui_shop.h"

namespace Mitosa::Screens::Testing {
namespace {

using Model::CoinsShopTypeEnum;
using Model::MassSkinEnum;
using Model::PlayerSkinEnum;
using Model::PurchaseResult;
using Model::RoomConnectionStateEnum;
using Model::ShopModel;
using Net::BoostTypeEnum;
using Net::ShopItemGroupEnum;
using UI::UIShopModel;
using Fields = std::vector<std::int64_t>;

constexpr std::int64_t kBuy0 = 0x01;
constexpr std::int64_t kBuy1 = 0x05;

// Builds the complete packet a purchase should send, in sending order. Tests compare it with the
// whole Sent list, so an extra packet or a second copy fails them as surely as a missing one.
Fields Buy(ShopItemGroupEnum group, std::int64_t item) {
    return {kBuy0, kBuy1, static_cast<std::int64_t>(group), item};
}

// Arguments left out stay 0. The Union boost passes an amount of 0 only to reach its time and
// percentage.
ShopModel::ShopEntry Offer(ShopItemGroupEnum group, int price, int amount = 0, int time = 0, int percent = 0) {
    ShopModel::ShopEntry entry;
    entry.ItemGroup = group;
    entry.Price = price;
    entry.Amount = amount;
    entry.Time = time;
    entry.Percent = percent;
    return entry;
}

class ShopTest : public PlatformScreensTest {
protected:
    /// The catalogue the server would send, the balance, then the shop opened.
    void OpenShop(std::int32_t coins) {
        // The launch comes first because the catalogue goes into the running client's models, and
        // the shop opens last because it builds its lists from the catalogue on opening.
        LaunchWithFakes();
        ShopModel& shop = Shared<ShopModel>();
        // This entry must not get a row: three emoticons go in and two are expected in the shop.
        shop.Emoticons.Add(MassSkinEnum::Default, Offer(ShopItemGroupEnum::Smile, 1, 1));
        shop.Emoticons.Add(MassSkinEnum::Heart, Offer(ShopItemGroupEnum::Smile, 50, 5));
        shop.Emoticons.Add(MassSkinEnum::SnowBall, Offer(ShopItemGroupEnum::Smile, 80, 10));
        shop.PlayerSkins.Add(PlayerSkinEnum::Default, Offer(ShopItemGroupEnum::Skin, 0));
        shop.PlayerSkins.Add(PlayerSkinEnum::Saw, Offer(ShopItemGroupEnum::Skin, 0));
        // A value this build has no skin for, placed between two known ones, so that leaving it
        // out must not disturb the row after it.
        shop.PlayerSkins.Add(static_cast<PlayerSkinEnum>(99), Offer(ShopItemGroupEnum::Skin, 0));
        shop.PlayerSkins.Add(PlayerSkinEnum::Crystal, Offer(ShopItemGroupEnum::Skin, 0));
        shop.Boosts.Add(BoostTypeEnum::ExtraMass, Offer(ShopItemGroupEnum::Boost, 100, 500, 3600));
        // An unknown type again, between the two known boosts; the list must come out as ExtraMass
        // at 0 and Union at 1, the indices the tests use.
        shop.Boosts.Add(static_cast<BoostTypeEnum>(9), Offer(ShopItemGroupEnum::Boost, 10, 1, 60));
        shop.Boosts.Add(BoostTypeEnum::Union, Offer(ShopItemGroupEnum::Boost, 120, 0, 7200, 30));
        shop.CoinsVideo.SetValue(Offer(ShopItemGroupEnum::CoinsVideo, 0, 25));
        shop.VideosLeft.SetValue(3);
        shop.CoinsPremium.Add(CoinsShopTypeEnum::SmallPack, Offer(ShopItemGroupEnum::Coins, 0, 500));
        Store.CoinPrices[CoinsShopTypeEnum::SmallPack] = "$0.99";
        Store.BoostPrices[BoostTypeEnum::Union] = "$1.99";
        Account().SetCoins(coins);
        Open<App::ShopState, UI::UIShopController>();
    }

    UIShopModel& Shop() { return ScreenModel<UIShopModel>(); }
    Model::AccountInfoModel& Account() { return *Root().AccountInfoModel; }
    Model::PlayerSkinsModel& Skins() { return Shared<Model::PlayerSkinsModel>(); }
    // Changes only the state the client reads, with no real connection behind it. Purchase packets
    // then show up in Network->Sent when online and in Network->Scheduled when offline.
    void SetOnline(bool online) {
        Root().RoomModel->RoomConnectionState.SetValue(online ? RoomConnectionStateEnum::Online
                                                              : RoomConnectionStateEnum::Disconnected);
    }
    /// The shown row of that skin.
    UIShopModel::PlayerSkinData& SkinRow(PlayerSkinEnum skin) {
        for (int i = 0; i < Shop().PlayerSkins.Count(); ++i) {
            if (Shop().PlayerSkins[i]->Skin == skin) return *Shop().PlayerSkins[i];
        }
        // A reference has to be returned even when the skin is missing, so the failure is recorded
        // and the first row stands in. The list must therefore hold at least one row.
        ADD_FAILURE() << "no row for skin " << static_cast<int>(skin);
        return *Shop().PlayerSkins[0];
    }
    /// Every block the screens asked for, as its seconds.
    std::vector<float> Blocks;
    void WatchBlocks() {
        // Records only what is published after this call, so tests call it once the shop is open
        // and then count blocks from zero. A positive value is a block in seconds, a negative one
        // its release.
        _blocks = Shared<Model::ScreenBlockModel>().Feed.Subscribe(
            [this](const std::pair<float, std::string>& block) { Blocks.push_back(block.first); });
    }
    // The subscription captures this and writes to Blocks. Disposing of it here, before members
    // and base class are destroyed, keeps a late block during shutdown from reaching a dead
    // vector.
    ~ShopTest() override { _blocks.Dispose(); }

private:
    DisposableHandle _blocks;
};

TEST_F(ShopTest, EmoticonsAndBoostsAreBoughtWithCoinsOnlyWhenTheBalanceCoversThem) {
    // 60 coins cover the heart at 50 and not the snowball at 80, so both outcomes show with one
    // balance.
    OpenShop(60);
    WatchBlocks();
    // In the emoticon model's order, never the default emoticon.
    ASSERT_EQ(Shop().Emoticons.Count(), 2);
    auto& snowball = *Shop().Emoticons[0];
    auto& heart = *Shop().Emoticons[1];
    EXPECT_EQ(snowball.Skin, MassSkinEnum::SnowBall);
    EXPECT_EQ(heart.Skin, MassSkinEnum::Heart);
    EXPECT_EQ(heart.PurchaseAmount.Value(), 5);
    EXPECT_TRUE(heart.CanPurchase.Value());
    EXPECT_FALSE(snowball.CanPurchase.Value());

    snowball.ClickFromUI();
    EXPECT_TRUE(Network->Sent.empty()) << "80 coins are not covered by 60";
    heart.ClickFromUI();
    // The list is compared whole, which also shows that the refused snowball left nothing behind.
    EXPECT_EQ(Network->Sent, std::vector<Fields>{Buy(ShopItemGroupEnum::Smile, 9)});
    // The test plays the server's answer by hand. The row taken earlier follows the model in
    // place, so the reference stays good.
    Shared<Model::EmoticonModel>().UpdateEmoticon(MassSkinEnum::Heart, 5);
    EXPECT_EQ(heart.InventoryAmount.Value(), 5);
    // 110 is chosen to fall between prices: it covers the snowball at 80 and ExtraMass at 100, and
    // leaves Union at 120 out of reach.
    Account().SetCoins(110);
    EXPECT_TRUE(snowball.CanPurchase.Value());

    // Boosts: the unknown type is left out; the store price reads "-" while the store has none.
    ASSERT_EQ(Shop().Boosts.Count(), 2);
    auto& extraMass = *Shop().Boosts[0];
    auto& merge = *Shop().Boosts[1];
    EXPECT_EQ(extraMass.HardPrice.Value(), "-");
    EXPECT_EQ(merge.HardPrice.Value(), "$1.99");
    // The 500 is the offer's amount, while the 30% below comes from the percent field; each boost
    // puts a different field into its text.
    EXPECT_EQ(extraMass.SceneParam.Value(), "500");
    EXPECT_EQ(extraMass.Description.Value(), "Start every battle with 500 extra mass");
    EXPECT_EQ(merge.Description.Value(), "Your split cells merge 30% sooner");
    EXPECT_TRUE(extraMass.SoftCanBuy.Value());
    EXPECT_FALSE(merge.SoftCanBuy.Value()) << "120 coins are not covered by 110";

    // Cleared so that the comparison below sees the boost's packet alone, without the heart's.
    Network->Sent.clear();
    extraMass.SoftBuy.Invoke();
    EXPECT_EQ(Network->Sent, std::vector<Fields>{Buy(ShopItemGroupEnum::Boost, 0)});
    ASSERT_EQ(Blocks.size(), 1u);
    EXPECT_EQ(Blocks[0], UI::UIShopController::kBoostBlockSeconds);
    // The server's answer starts the boost, which lifts the block and rules out a second purchase with coins.
    Model::BoostModel& boosts = *Root().Boosts;
    boosts.Boosts.Set(BoostTypeEnum::ExtraMass, {BoostTypeEnum::ExtraMass, DateTime::Now().AddSeconds(90)});
    // The release comes as soon as the model changes, with no frame in between; the row's own
    // state needs the frames below.
    ASSERT_EQ(Blocks.size(), 2u);
    EXPECT_LT(Blocks[1], 0.0f) << "released";
    Frames(2);
    EXPECT_TRUE(extraMass.IsBought.Value());
    EXPECT_FALSE(extraMass.SoftCanBuy.Value());
    EXPECT_FALSE(extraMass.TimeLeft.Value().value_or("").empty());
}

TEST_F(ShopTest, StorePurchasesChangeThingsOnlyOnSuccessAndAlwaysLiftTheirBlock) {
    OpenShop(100);
    WatchBlocks();
    Shop().Boosts[1]->HardBuy.Invoke();
    ASSERT_EQ(Store.Purchases.size(), 1u);
    EXPECT_EQ(Store.Purchases[0].Product, "boost Union");
    Store.Answer(PurchaseResult::Fail);
    // Comparing both entries proves the order: blocked at the purchase, released by the answer,
    // even a failed one. The soft purchase above shares the same block length.
    EXPECT_EQ(Blocks, (std::vector<float>{UI::UIShopController::kBoostBlockSeconds, -1.0f}));
    EXPECT_TRUE(Network->Sent.empty()) << "the store reports to the server itself";

    EXPECT_TRUE(Shop().BuyAllSkinsVisible.Value());
    Shop().BuyAllSkins.Invoke();
    Store.Answer(PurchaseResult::Fail);
    EXPECT_FALSE(Skins().UnlimitedBought.Value());
    // The row states these tests meet are 0 for locked, 1 for unlocked for a time and 2 for owned
    // outright.
    EXPECT_EQ(SkinRow(PlayerSkinEnum::Saw).State.Value(), 0);
    Shop().BuyAllSkins.Invoke();
    Store.Answer(PurchaseResult::Success);
    EXPECT_TRUE(Skins().UnlimitedBought.Value());
    EXPECT_FALSE(Shop().BuyAllSkinsVisible.Value());
    Frames(2);
    // Owning everything lifts all rows to 2, including the default skin, which was there from the
    // start.
    for (int i = 0; i < Shop().PlayerSkins.Count(); ++i) EXPECT_EQ(Shop().PlayerSkins[i]->State.Value(), 2);

    // A coin pack: nothing on a failure; on success the coins fly and the balance is the expected one.
    auto& pack = *Shop().Coins[1];
    EXPECT_EQ(pack.PriceText.Value(), "$0.99");
    pack.ClickFromUI();
    Store.Answer(PurchaseResult::Fail);
    // There is no event to wait for when nothing should happen, so a few frames give a wrong
    // reward the time to show itself.
    Frames(5);
    EXPECT_EQ(Account().Coins.Value(), 100);
    pack.ClickFromUI();
    Store.Answer(PurchaseResult::Success);
    // 100 coins plus the pack's 500 make 600. The balance lands only when the flying coins do,
    // hence the wait instead of a direct check.
    ASSERT_TRUE(FramesUntil([&] { return Account().Coins.Value() == 600; }));
}

TEST_F(ShopTest, AVideoRewardsOnlyWhenWatchedAndWaitsForTheRoomWhenOffline) {
    OpenShop(0);
    auto& saw = SkinRow(PlayerSkinEnum::Saw);
    // No video has been made ready yet, so the click ends in a toast.
    saw.ClickFromUI();
    EXPECT_EQ(Toasts, std::vector<std::string>{"No AD"});

    Ads.Ready = true;
    SetOnline(true);
    saw.ClickFromUI();
    Ads.Finish(false);
    // Being online matters here: with the room connected, an empty Sent list can only come from
    // the video not having been watched to the end.
    EXPECT_TRUE(Network->Sent.empty()) << "a skipped video gives nothing";
    saw.ClickFromUI();
    Ads.Finish(true);
    EXPECT_EQ(Network->Sent, std::vector<Fields>{Buy(ShopItemGroupEnum::Skin, 3)});
    // The server unlocks it, and the open shop picks it.
    Skins().Skins.Set(PlayerSkinEnum::Saw, {PlayerSkinEnum::Saw, DateTime::Now().AddSeconds(90)});
    // The entry has to be in the model before this signal, because the shop reacts to it by
    // selecting the newly unlocked skin.
    Skins().UpdatedFromServer.Execute();
    EXPECT_EQ(Skins().SelectedSkin.Value(), PlayerSkinEnum::Saw);
    Frames(2);
    EXPECT_TRUE(saw.IsSelected.Value());
    EXPECT_EQ(saw.State.Value(), 1);
    const std::string timer = saw.TimerText.Value().value_or("");
    EXPECT_FALSE(timer.empty());
    // Long enough for the text to change at least once. It is compared with its earlier reading
    // because the exact time depends on the clock.
    Frames(70);
    EXPECT_NE(saw.TimerText.Value().value_or(""), timer) << "the countdown moves every second";

    // Coins by video: the count of videos left, and a reward earned offline waits for the next room.
    auto& video = *Shop().Coins[0];
    // The 3 is VideosLeft as OpenShop set it; the 8 is supplied by the client, not by this test.
    EXPECT_EQ(video.PriceText.Value(), "3/8");
    EXPECT_TRUE(video.CanBuy.Value());
    // The reward is now earned without a room. The log line this causes is expected and has to be
    // allowed beforehand.
    SetOnline(false);
    ::Mitosa::Testing::AllowLog("Not connected!!");
    video.ClickFromUI();
    Ads.Finish(true);
    // This packet has three fields and no item, so Buy() cannot build it. The extra parentheses
    // keep the macro from splitting the braces at their commas.
    EXPECT_EQ(Network->Scheduled, (std::vector<Fields>{{kBuy0, kBuy1, 0}}));
    ASSERT_TRUE(FramesUntil([&] { return Account().Coins.Value() == 25; }));

    // Ads.Ready is still true, so the refusal below can only come from the count of videos left.
    Shared<ShopModel>().VideosLeft.SetValue(0);
    EXPECT_FALSE(video.CanBuy.Value());
    Toasts.clear();
    video.ClickFromUI();
    EXPECT_EQ(Toasts, std::vector<std::string>{"No AD"});
    EXPECT_TRUE(Ads.Showing.empty());
}

TEST_F(ShopTest, ALateRewardNeverOverwritesABalanceThatMovedMeanwhile) {
    OpenShop(100);
    auto& pack = *Shop().Coins[1];
    pack.ClickFromUI();
    // Coins spent while the store is busy; the purchase then succeeds.
    Account().SetCoins(40);
    // At the click the target was 100 + 500 = 600, but the balance has since moved to 40. It must
    // stay at 40, not even becoming 540: the new total is left to the server.
    Store.Answer(PurchaseResult::Success);
    Frames(30);
    EXPECT_EQ(Account().Coins.Value(), 40) << "not the 600 read before the spend";

    // The server's new balance arrives before the flow lands: it stays.
    pack.ClickFromUI();
    // The order is reversed from the first half: success first, then the balance. 540 is already
    // 40 + 500, so adding the pack again would show as 1040.
    Store.Answer(PurchaseResult::Success);
    Account().SetCoins(540);
    Frames(30);
    EXPECT_EQ(Account().Coins.Value(), 540);
}

TEST_F(ShopTest, OnlySkinsOfThisBuildHaveRowsAndTheDefaultComesFirstOnce) {
    OpenShop(0);
    std::vector<PlayerSkinEnum> rows;
    // Rows are gathered in the order shown, so the comparison checks order, duplicates and the
    // missing unknown skin all at once.
    for (int i = 0; i < Shop().PlayerSkins.Count(); ++i) rows.push_back(Shop().PlayerSkins[i]->Skin);
    EXPECT_EQ(rows,
              (std::vector<PlayerSkinEnum>{PlayerSkinEnum::Default, PlayerSkinEnum::Saw, PlayerSkinEnum::Crystal}));
    // Nothing was unlocked in this test, so the default skin is owned and selected without any
    // entry from the server.
    EXPECT_EQ(SkinRow(PlayerSkinEnum::Default).State.Value(), 2);
    EXPECT_TRUE(SkinRow(PlayerSkinEnum::Default).IsSelected.Value());
    SkinRow(PlayerSkinEnum::Crystal).ClickFromUI();
    EXPECT_EQ(Skins().SelectedSkin.Value(), PlayerSkinEnum::Default) << "locked, and no video";
    // A reopened shop builds its lists again from the catalogue.
    Shared<ShopModel>().PlayerSkins.Remove(PlayerSkinEnum::Crystal);
    // Leaving for the menu is what makes the next opening a fresh one. Three catalogue entries
    // remain, the unknown one among them, and two rows are expected.
    Open<App::MainMenuState, UI::UIMainMenuController>();
    Open<App::ShopState, UI::UIShopController>();
    EXPECT_EQ(Shop().PlayerSkins.Count(), 2);
}

}  // namespace
}  // namespace Mitosa::Screens::Testing
