// Draws every tab of the shop and of the settings, and the merge question, offscreen at three shapes of screen in
// English and Russian, and leaves the pictures beside the other test output for a person to look at. The checks
// catch what a person would see at once: a frame that leaves the screen or runs into the bar or the badge.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/states/menu_states.h"
#include "app/states/popup_states.h"
#include "binding/lists/infinity_grid_list_binding.h"
#include "engine/sdk/platform_sdk.h"
#include "model/account/account_info_model.h"
#include "model/account/boost_model.h"
#include "model/account/player_skins_model.h"
#include "model/account/shop_model.h"
#include "model/account/social_account_model.h"
#include "model/popups/social_popups.h"
#include "platform_fakes.h"
#include "screen_pictures.h"
#include "screens/dialogs/ui_test_video.h"
#include "screens/menu/ui_main_menu_level.h"
#include "screens/settings/ui_merge_account.h"
#include "screens/settings/ui_settings.h"
#include "screens/shop/ui_shop.h"
#include "storage/system_info.h"

namespace Mitosa::Screens::Testing {
namespace {

using Model::ShopModel;
using Net::ShopItemGroupEnum;

/// A test video that plays until it is skipped, with a little over two seconds left.
class PlayingVideo final : public IRewardedVideoService {
public:
    // The owning test flips this directly. SetUp lowers it right after handing the video over, so
    // the shop and settings pictures are drawn with no video on top.
    bool Showing = true;

    // The listener is dropped, so this video never reports a finish or a reward. What a test sees
    // of it comes from IsShowing and SecondsLeft alone.
    void Initialize(const std::string&, bool, std::weak_ptr<IRewardedVideoListener>) override {}
    void Load(const std::string&) override {}
    void Show(const std::string&) override {}
    bool IsShowing() const override { return Showing; }
    // The fraction matters: 2.4 turns into 3 only when rounded up, while truncating or rounding to
    // the nearest would both give 2. The countdown check below relies on that.
    double SecondsLeft() const override { return Showing ? 2.4 : 0.0; }
    void Skip() override { Showing = false; }
};

// The trailing arguments are positional and stay 0 when left out, so a boost with a percentage has
// to pass an explicit amount of 0 to get there, as the Union offer does.
ShopModel::ShopEntry Offer(ShopItemGroupEnum group, int price, int amount = 0, int time = 0, int percent = 0) {
    ShopModel::ShopEntry entry;
    entry.ItemGroup = group;
    entry.Price = price;
    entry.Amount = amount;
    entry.Time = time;
    entry.Percent = percent;
    return entry;
}

class ShopPicturesTest : public PlatformScreensTest, public testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        auto video = std::make_unique<PlayingVideo>();
        // The raw pointer has to be taken before the move below, which leaves the local unique_ptr
        // null.
        _video = video.get();
        PlatformSdk::Current().ProvideRewardedVideo(std::move(video));
        _video->Showing = false;
        std::string error;
        // A failure here leaves SetUp at once: nothing is launched and googletest skips the test
        // body, but TearDown still runs.
        ASSERT_TRUE(_pictures.Open("Shop", GetParam(), error)) << error;
        LaunchWithFakes();
        ScreenPictures::DarkenTheBackground();
        FillTheCatalogue();
    }

    void TearDown() override {
        // The engine goes first, while the pictures are still open, which mirrors SetUp, where
        // they are opened before the launch.
        _engine.reset();
        _pictures.Close();
    }

    /// Every skin and emoticon on offer, the three boosts (one running), a video and two packs, a level and a
    /// balance; one skin unlocked for a while.
    void FillTheCatalogue() {
        ShopModel& shop = Shared<ShopModel>();
        // Walking the enum's own table means a newly added skin turns up in the pictures without
        // an edit here.
        for (const auto& entry : kEnumEntries<Model::PlayerSkinEnum>) {
            shop.PlayerSkins.Add(entry.Value, Offer(ShopItemGroupEnum::Skin, 0));
        }
        // Each emoticon costs 20 more than the one before it (40, 60, 80 and so on), so a card
        // with the wrong price stands out in the picture.
        int price = 40;
        for (const Model::MassSkinEnum emoticon : Model::EmoticonModel::OrderedEmoticons()) {
            shop.Emoticons.Add(emoticon, Offer(ShopItemGroupEnum::Smile, price, 5));
            price += 20;
        }
        shop.Boosts.Add(Net::BoostTypeEnum::ExtraMass, Offer(ShopItemGroupEnum::Boost, 300, 500, 86400));
        shop.Boosts.Add(Net::BoostTypeEnum::Union, Offer(ShopItemGroupEnum::Boost, 500, 0, 3 * 86400, 30));
        shop.Boosts.Add(Net::BoostTypeEnum::ShowMass, Offer(ShopItemGroupEnum::Boost, 2000, 0, 7 * 86400));
        shop.CoinsVideo.SetValue(Offer(ShopItemGroupEnum::CoinsVideo, 0, 25));
        shop.VideosLeft.SetValue(3);
        shop.CoinsPremium.Add(Model::CoinsShopTypeEnum::SmallPack, Offer(ShopItemGroupEnum::Coins, 0, 500));
        shop.CoinsPremium.Add(Model::CoinsShopTypeEnum::MediumPack, Offer(ShopItemGroupEnum::Coins, 0, 3000));
        // The small pack and the other two boosts are given no store price here, so the pictures
        // cover entries both with and without one.
        Store.CoinPrices[Model::CoinsShopTypeEnum::MediumPack] = "$4.99";
        Store.BoostPrices[Net::BoostTypeEnum::Union] = "$1.99";
        auto& skins = Shared<Model::PlayerSkinsModel>();
        // The time left is 23 hours 41 minutes, 85260 seconds, counted from now. A fixed date
        // would run out one day and change the picture.
        skins.Skins.Set(Model::PlayerSkinEnum::Amanita,
                        {Model::PlayerSkinEnum::Amanita, DateTime::Now().AddSeconds(23 * 3600 + 41 * 60)});
        Root().Boosts->Boosts.Set(Net::BoostTypeEnum::ShowMass,
                                  {Net::BoostTypeEnum::ShowMass, DateTime::Now().AddSeconds(5000)});
        // Exp and Level are set separately and nothing here derives one from the other, so a
        // change to the level table or to either value means choosing the pair again by hand.
        Root().AccountInfoModel->Exp = UI::UIMainMenuLevelController::ExpLevels()[17] + 12400;
        Root().AccountInfoModel->Level = 19;
        Root().AccountInfoModel->Coins = 1240;
        Root().RoomModel->PlayerId.SetValue(4711);
        Shared<Model::SocialAccountModel>().SetData(Net::SocialTypeEnum::VK, true, "Ada Cell", "u-17");
    }

    void Draw(std::string_view what) {
        // The frames let a tab or popup chosen just before the call settle, so callers can draw
        // straight after a change.
        Frames(30);
        _pictures.Draw(what);
    }

    /// The frame stays on the screen and clear of the bar, the badge and the coin header.
    void ExpectTheFrameFits(std::string_view canvas) {
        // The canvas's own rectangle serves as the screen, which keeps the check free of pixel
        // numbers and valid for every shape.
        const Rect screen = OnScreen(CanvasPart(canvas, "."));
        const Rect frame = OnScreen(CanvasPart(canvas, "Safe/Frame"));
        EXPECT_TRUE(LiesWithin(frame, screen)) << canvas << " leaves the screen";
        // These parts belong to the menu's own canvases, so the check can only be used on a screen
        // that keeps the button bar and the level badge around it.
        for (const auto& [other, path] :
             {std::pair{"UIMainMenuButtons", "Safe/Bar"}, std::pair{"UIMainMenuButtons", "Safe/Play"},
              std::pair{"UIMainMenuLevel", "Safe/Badge"}}) {
            EXPECT_FALSE(frame.Overlaps(OnScreen(CanvasPart(other, path)))) << canvas << " meets " << path;
        }
    }

    ScreenPictures _pictures;
    // Not owned: the unique_ptr went to the platform SDK in SetUp, so this is valid only while the
    // SDK keeps that video.
    PlayingVideo* _video = nullptr;
};

TEST_P(ShopPicturesTest, EveryTabOfTheShopAndTheSettingsAndTheMergeQuestion) {
    Open<App::ShopState, UI::UIShopController>();
    auto& shop = ScreenModel<UI::UIShopModel>();
    ExpectTheFrameFits("UIShop");
    // The coin header is compared here, for the shop alone; the helper shared with the settings
    // looks at the bar, the play button and the badge.
    EXPECT_FALSE(OnScreen(CanvasPart("UIShop", "Safe/Frame"))
                     .Overlaps(OnScreen(CanvasPart("UIWalletHeader", "Safe/Band/Header/Coins"))));
    // The order must match the tab indices, since the loop uses one number for both: 0 is skins
    // and 3 is coins.
    const char* tabs[] = {"shop-skins", "shop-emoticons", "shop-boosts", "shop-coins"};
    for (int tab = 0; tab < 4; ++tab) {
        shop.SelectTab.Invoke(tab);
        Draw(tabs[tab]);
    }
    // The card grids take the columns that fit, six at the reference size, and keep inside the frame.
    const Rect frame = OnScreen(CanvasPart("UIShop", "Safe/Frame"));
    for (const auto& [tab, page] : {std::pair{0, "Skins"}, std::pair{1, "Emoticons"}}) {
        shop.SelectTab.Invoke(tab);
        // Choosing a tab does not lay it out by itself; the grid is measured only after frames
        // have passed.
        Frames(2);
        SceneObject& grid = CanvasPart("UIShop", std::string("Safe/Frame/Pages/") + page + "/Grid");
        EXPECT_TRUE(LiesWithin(OnScreen(grid), frame)) << page;
        // The column count follows from the width, so an exact six is expected only at 1280 by
        // 720. Other shapes are held just to staying inside the frame.
        if (GetParam().Size == Vector2Int(1280, 720)) {
            EXPECT_EQ(grid.GetComponent<Core::Bindings::Components::InfinityGridListBinding>()->PerLine(), 6) << page;
        }
    }

    Open<App::SettingsState, UI::UISettingsController>();
    auto& settings = ScreenModel<UI::UISettingsModel>();
    ExpectTheFrameFits("UISettings");
    const char* pages[] = {"settings-game", "settings-about", "settings-account"};
    for (int tab = 0; tab < 3; ++tab) {
        settings.SelectTab.Invoke(tab);
        Draw(pages[tab]);
    }

    // The question takes its texts from this shared context, so it is filled before the state is
    // set.
    auto& merge = Shared<Model::MergeAccountContext>();
    merge.Request.AcceptLocalEnabled = true;
    merge.Request.AcceptRemoteText = "Keep the linked account (level 20)";
    merge.Request.AcceptLocalText = "Keep this device (level 24)";
    // These texts are written by the test and not looked up by the client, so the Russian run
    // needs its own. The string_view makes this a comparison of characters.
    if (std::string_view(GetParam().Language) == "ru") {
        merge.Request.AcceptRemoteText = "Оставить привязанный аккаунт (уровень 20)";
        merge.Request.AcceptLocalText = "Оставить это устройство (уровень 24)";
    }
    // The question is only drawn and never answered, so no callback is needed; a test that presses
    // one of its buttons would have to set one.
    merge.Callback = nullptr;
    ASSERT_TRUE(States().Set<App::MergeAccountConfirmationState>(Core::StateSwitchFlagsEnum::Additive));
    ASSERT_TRUE(Reach<UI::UIMergeAccountConfirmationController>(UIStateEnum::Opened));
    Draw("merge");
}

TEST_P(ShopPicturesTest, TheTestVideoSaysSoCountsDownAndSkips) {
    Open<App::ShopState, UI::UIShopController>();
    ScreenModel<UI::UIShopModel>().SelectTab.Invoke(3);
    auto& overlay = ScreenModel<UI::UITestVideoModel>();
    // Raising the flag notifies nobody. The overlay can notice it only by asking the service while
    // frames run, so its model is read after Draw.
    _video->Showing = true;
    Draw("test-video");
    EXPECT_TRUE(overlay.IsShowing.Value());
    const std::string left = overlay.SecondsText.Value().value_or("");
    EXPECT_NE(left.find('3'), std::string::npos) << left;
    const Rect card = OnScreen(CanvasPart("UITestVideo", "Shade/Safe/Card"));
    const Rect screen = OnScreen(CanvasPart("UITestVideo", "."));
    // Only the left and right edges are compared; the card's height is left to whoever looks at
    // the picture.
    EXPECT_TRUE(card.X >= screen.X && card.Max().x <= screen.Max().x);

    // The skip reaches the service at once, before any frame, while the overlay needs the frames
    // below to see it and hide.
    overlay.Skip.Invoke();
    EXPECT_FALSE(_video->Showing);
    Frames(2);
    EXPECT_FALSE(overlay.IsShowing.Value());
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShopPicturesTest, PictureShapes(), ShapeName);

}  // namespace
}  // namespace Mitosa::Screens::Testing
