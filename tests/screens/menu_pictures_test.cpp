// Draws the menu and the popups of the client offscreen at three shapes of screen, in English and in Russian, and
// leaves the pictures beside the other test output for a person to look at. The checks catch what a person would
// see at once: a screen that draws nothing, and panels that run into each other.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/states/popup_states.h"
#include "engine/canvas/text_label_layout.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/render/text/glyph_atlas.h"
#include "model/account/account_info_model.h"
#include "model/room/core_events.h"
#include "model/room/room_list_model.h"
#include "model/room/screen_block_model.h"
#include "screen_pictures.h"
#include "screens/dialogs/ui_confirmation.h"
#include "screens/dialogs/ui_update_confirmation.h"
#include "screens/menu/ui_main_menu.h"
#include "screens/menu/ui_main_menu_level.h"
#include "screens/shop/ui_wallet_header.h"
#include "screens_fixture.h"
#include "storage/local_storage.h"
#include "storage/settings_storage.h"
#include "storage/system_info.h"
#include "support/offscreen_picture.h"

namespace Mitosa::Screens::Testing {
namespace {

class MenuPicturesTest : public ScreensTest, public testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(_pictures.Open("Menu", GetParam(), error)) << error;
        LaunchToQuietMenu();
        ScreenPictures::DarkenTheBackground();
    }

    void TearDown() override {
        _engine.reset();
        _pictures.Close();
    }

    /// A connected look: rooms of three types, a name, a level on its way and a balance.
    void FillTheMenu() {
        auto& rooms = Shared<Model::RoomListModel>().Rooms;
        const struct {
            int Server, Index;
            Net::RoomType Type;
            int Online;
        } listed[] = {{1, 1, Net::RoomType::FFA, 42},  {2, 1, Net::RoomType::FFA, 37},  {1, 2, Net::RoomType::FFA, 18},
                      {1, 3, Net::RoomType::Team, 33}, {2, 2, Net::RoomType::Team, 12}, {3, 1, Net::RoomType::Fast, 25},
                      {3, 2, Net::RoomType::Fast, 7}};
        for (const auto& room : listed) {
            Model::RoomListModel::Entry entry;
            entry.ID = Net::RoomId(Net::ClusterEnum::Eu, room.Server, room.Index, room.Type);
            entry.Index = room.Index;
            entry.Online = room.Online;
            rooms.Add(entry.ID, entry);
        }
        Root().RoomModel->ConnectedRoom = Net::RoomId(Net::ClusterEnum::Eu, 1, 1, Net::RoomType::FFA);
        Shared<Storage::ILocalStorage>().Get<Storage::SettingsStorage>().NickName.SetValue("Nucleus");
        Root().AccountInfoModel->Exp = UI::UIMainMenuLevelController::ExpLevels()[17] + 12400;
        Root().AccountInfoModel->Level = 19;
        Root().AccountInfoModel->Coins = 1240;
        Screen<UI::UIMainMenuLevelController>().ActivateUI(true);
        Screen<UI::UIWalletHeaderController>().ActivateUI(true);
        ASSERT_TRUE(Reach<UI::UIWalletHeaderController>(UIStateEnum::Opened));
        Frames(60);
    }

    void Draw(std::string_view what) {
        Frames(2);
        _pictures.Draw(what);
    }

    ScreenPictures _pictures;
};

TEST_P(MenuPicturesTest, TheMenuHoldsItsPartsApartAndThePopupsDrawOverIt) {
    FillTheMenu();
    Draw("menu");
    EXPECT_GT(_pictures.Drawn(), _pictures.Frame().Width * _pictures.Frame().Height / 10);
    const char* parts[][2] = {{"UIMainMenu", "Safe/Intro"},      {"UIMainMenu", "Safe/Rooms"},
                              {"UIMainMenuButtons", "Safe/Bar"}, {"UIMainMenuButtons", "Safe/Play"},
                              {"UIMainMenuLevel", "Safe/Badge"}, {"UIWalletHeader", "Safe/Band/Header/Coins"}};
    for (const auto& [canvas, path] : parts) {
        ExpectInside(canvas, path);
    }
    // The intro, the rooms and the badge may not meet; Play stands out of its bar, and nothing else meets it.
    const std::pair<int, int> apart[] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {0, 4}, {1, 4}, {1, 5}, {4, 5}};
    for (const auto& [a, b] : apart) {
        EXPECT_FALSE(
            OnScreen(CanvasPart(parts[a][0], parts[a][1])).Overlaps(OnScreen(CanvasPart(parts[b][0], parts[b][1]))))
            << parts[a][1] << " meets " << parts[b][1];
    }

    // A toast keeps to the strip at the top, clear of every block.
    Shared<Model::CoreEvents>().GodVoice.Execute(GetParam().Language == std::string_view("ru")
                                                     ? "Сервер перезапустится через пять минут"
                                                     : "The server restarts in five minutes");
    Draw("menu-toast");
    const Rect toast = OnScreen(CanvasPart("UIGodVoice", "Safe/Toast"));
    for (const auto& [canvas, path] : parts) {
        EXPECT_FALSE(toast.Overlaps(OnScreen(CanvasPart(canvas, path)))) << "the toast meets " << path;
    }

    // The popups and the block over it.
    Shared<Model::ConfirmationContext>().Data = Model::UIConfirmationRequest::OkCancel(
        "Leave the battle?", "Your cells stay on the board until they are eaten.", nullptr);
    ASSERT_TRUE(States().Set<App::CommonConfirmationState>(Core::StateSwitchFlagsEnum::Additive));
    ASSERT_TRUE(Reach<UI::UIConfirmationController>(UIStateEnum::Opened));
    Draw("confirmation");
    States().Back();
    ASSERT_TRUE(Reach<UI::UIConfirmationController>(UIStateEnum::Closed));

    Screen<UI::UIUpdateConfirmationController>().Open([](bool) {});
    ASSERT_TRUE(Reach<UI::UIUpdateConfirmationController>(UIStateEnum::Opened));
    Draw("update");
    Screen<UI::UIUpdateConfirmationController>().ActivateUI(false);
    ASSERT_TRUE(Reach<UI::UIUpdateConfirmationController>(UIStateEnum::Closed));

    Shared<Model::ScreenBlockModel>().FeedBlock(5, "Buying…");
    Draw("block");
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuPicturesTest, PictureShapes(), ShapeName);

}  // namespace
}  // namespace Mitosa::Screens::Testing
