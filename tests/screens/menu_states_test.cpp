// The menu against the local server, as a player meets it: the connected menu opens whole, a typed name goes out
// with Play, and a room picked from the list is where the client reconnects.
#include <gtest/gtest.h>

#include <memory>

#include "app/states/menu_states.h"
#include "devserver/dev_server.h"
#include "model/room/room_list_model.h"
#include "model/room/room_model.h"
#include "screens/menu/ui_main_menu.h"
#include "screens/menu/ui_main_menu_buttons.h"
#include "screens/menu/ui_main_menu_level.h"
#include "screens/shop/ui_wallet_header.h"
#include "screens_fixture.h"
#include "support/log_watch.h"

namespace Mitosa::Screens::Testing {
namespace {

class MenuStatesTest : public ScreensTest {
protected:
    ~MenuStatesTest() override {
        // The client ends before the server, as a player's would.
        _engine.reset();
        _server.reset();
    }

    void LaunchAgainstServer() {
        _server = std::make_unique<DevServer::DevServer>(DevServer::ServerOptions{.Bots = 2});
        _server->Start();
        Launch(false, _server->ServerListUrl());
    }

    /// The connected menu is ready and every screen of it is open.
    bool MenuIsOpen() {
        return States().CurrentState().Is<App::MainMenuState>() && States().CurrentState().IsReady &&
               Screen<UI::UIMainMenuButtonsController>().State() == UIStateEnum::Opened &&
               Screen<UI::UIMainMenuController>().State() == UIStateEnum::Opened;
    }

    Model::RoomModel& Room() { return *Root().RoomModel; }

    std::unique_ptr<DevServer::DevServer> _server;
};

TEST_F(MenuStatesTest, TheConnectedMenuOpensWholeAndPlaySendsTheTypedName) {
    LaunchAgainstServer();
    ASSERT_TRUE(RunUntil([&] { return MenuIsOpen(); }));
    EXPECT_TRUE(Screen<UI::UIMainMenuLevelController>().IsActive());
    EXPECT_TRUE(Screen<UI::UIWalletHeaderController>().IsActive());
    auto& menu = ScreenModel<UI::UIMainMenuModel>();
    EXPECT_TRUE(menu.Title.Value()->starts_with("Players online: ")) << *menu.Title.Value();
    EXPECT_TRUE(ScreenModel<UI::UIMainMenuButtonsModel>().IsOnline.Value());
    ASSERT_GT(menu.Rooms.Count(), 0);
    EXPECT_TRUE(menu.Rooms[0]->IsConnected.Value()) << "the room the client is in";

    // The battle begins when the server adds the player to the room; the board's node then takes the game there.
    menu.NickName.SetValue(std::string("Zoë"));
    ScreenModel<UI::UIMainMenuButtonsModel>().Play.Invoke();
    ASSERT_TRUE(RunUntil([&] { return Room().Player.Value() != nullptr; }));
    EXPECT_EQ(Room().Player.Value()->Name, "Zoë") << "the server was sent the typed name";
}

TEST_F(MenuStatesTest, APickedRoomIsWhereTheClientReconnects) {
    ::Mitosa::Testing::AllowLog("NetworkSocket::SocketError() disconnect reason");
    LaunchAgainstServer();
    ASSERT_TRUE(RunUntil([&] { return MenuIsOpen(); }));
    auto& menu = ScreenModel<UI::UIMainMenuModel>();
    std::shared_ptr<UI::UIMainMenuModel::RoomElementData> other;
    for (int i = 0; i < menu.Rooms.Count(); ++i) {
        if (!menu.Rooms[i]->IsConnected.Value()) other = menu.Rooms[i];
    }
    ASSERT_NE(other, nullptr);
    const Net::RoomId picked = other->ID;
    other->ClickFromUI();
    ASSERT_TRUE(RunUntil([&] { return Room().ConnectedRoom.Value() == picked && MenuIsOpen(); }));
    for (int i = 0; i < menu.Rooms.Count(); ++i) {
        EXPECT_EQ(menu.Rooms[i]->IsConnected.Value(), menu.Rooms[i]->ID == picked);
        EXPECT_EQ(menu.Rooms[i]->IsSelected.Value(), menu.Rooms[i]->ID == picked);
    }
}

}  // namespace
}  // namespace Mitosa::Screens::Testing
