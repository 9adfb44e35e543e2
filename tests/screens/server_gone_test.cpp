// The menu while the local server is gone and after it comes back: the title says what the client is doing and
// counts down to its next try, Play waits, and once the server is up again on the same ports the player plays
// without a restart. The picture of the countdown is left beside the other test output for a person to look at.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/states/battle_states.h"
#include "app/states/menu_states.h"
#include "devserver/dev_server.h"
#include "model/room/room_model.h"
#include "screen_pictures.h"
#include "screens/battle/ui_battle.h"
#include "screens/menu/ui_main_menu.h"
#include "screens/menu/ui_main_menu_buttons.h"
#include "screens_fixture.h"
#include "storage/system_info.h"
#include "ui/localization/localization_keys.h"

namespace Mitosa::Screens::Testing {
namespace {

/// The number that ends `title`, if it ends with one.
std::optional<int> TrailingNumber(const std::string& title) {
    const std::size_t digits = title.find_last_not_of("0123456789");
    const std::size_t start = digits == std::string::npos ? 0 : digits + 1;
    if (start == title.size()) return std::nullopt;
    int value = 0;
    std::from_chars(title.data() + start, title.data() + title.size(), value);
    return value;
}

class ServerGoneTest : public ScreensTest, public testing::WithParamInterface<Shape> {
protected:
    ~ServerGoneTest() override {
        _engine.reset();
        _server.reset();
    }

    void SetUp() override {
        ::Mitosa::Testing::AllowLog("The server list could not be fetched");
        ::Mitosa::Testing::AllowLog("NetworkSocket::SocketError() disconnect reason");
        ::Mitosa::Testing::AllowLog("Server closed connection");
        std::string error;
        ASSERT_TRUE(_pictures.Open("Menu", GetParam(), error)) << error;
        StartServer({});
        Launch(false, _server->ServerListUrl());
    }

    void TearDown() override {
        _titleWatch.Dispose();
        _engine.reset();
        _server.reset();
        _pictures.Close();
    }

    void StartServer(DevServer::ServerOptions options) {
        options.Bots = 2;
        _server = std::make_unique<DevServer::DevServer>(options);
        _server->Start();
    }

    bool MenuOpen() {
        return States().CurrentState().Is<App::MainMenuState>() && States().CurrentState().IsReady &&
               Screen<UI::UIMainMenuButtonsController>().State() == UIStateEnum::Opened;
    }
    bool Online() { return MenuOpen() && ScreenModel<UI::UIMainMenuButtonsModel>().IsOnline.Value(); }

    void Draw(std::string_view what) {
        ScreenPictures::DarkenTheBackground();
        Frames(2);
        _pictures.Draw(what);
    }

    std::unique_ptr<DevServer::DevServer> _server;
    ScreenPictures _pictures;
    /// Every title the menu showed, each once in a row.
    std::vector<std::string> _titles;
    DisposableHandle _titleWatch;
};

TEST_P(ServerGoneTest, TheMenuCountsDownWhileTheServerIsGoneAndPlaysOnceItIsBack) {
    ASSERT_TRUE(RunUntil([&] { return Online(); }));
    const DevServer::ServerOptions samePorts{
        .HttpPort = _server->HttpPort(), .GamePort = _server->GamePort(), .WebSocketPort = _server->WebSocketPort()};

    std::vector<std::string>& titles = _titles;
    _titleWatch = ScreenModel<UI::UIMainMenuModel>().Title.Subscribe([this](const Binding::Base::Text& shown) {
        const std::string text = shown.value_or(std::string());
        if (_titles.empty() || _titles.back() != text) _titles.push_back(text);
    });
    _server.reset();

    // The menu stays, Play waits, and the title counts the seconds to the next try, one at a time.
    const auto countingAt = [&](int seconds) {
        return std::ranges::any_of(titles, [&](const std::string& text) {
            const std::optional<int> number = TrailingNumber(text);
            return number && *number == seconds && text.size() > 2;
        });
    };
    ASSERT_TRUE(RunUntil([&] { return countingAt(5); })) << fmt::format("{}", fmt::join(titles, " | "));
    EXPECT_FALSE(ScreenModel<UI::UIMainMenuButtonsModel>().IsOnline.Value());
    EXPECT_TRUE(States().CurrentState().Is<App::DisconnectedState>() || MenuOpen());
    Draw("menu-server-gone");
    ASSERT_TRUE(RunUntil([&] { return countingAt(3); })) << fmt::format("{}", fmt::join(titles, " | "));
    const auto five = std::ranges::find_if(titles, [](const std::string& t) { return TrailingNumber(t) == 5; });
    const auto four = std::ranges::find_if(titles, [](const std::string& t) { return TrailingNumber(t) == 4; });
    const auto three = std::ranges::find_if(titles, [](const std::string& t) { return TrailingNumber(t) == 3; });
    EXPECT_LT(five, four);
    EXPECT_LT(four, three);
    // In the player's language.
    const std::array<FormatArg, 1> seconds{std::string("5")};
    EXPECT_EQ(*five, Localization::LocalizationKeys::UI::MainMenu_titleListFailed().Localized(seconds));

    // Back on the same ports: the client finds it by itself, and Play plays.
    StartServer(samePorts);
    ASSERT_TRUE(RunUntil([&] { return Online(); })) << fmt::format("{}", fmt::join(titles, " | "));
    ScreenModel<UI::UIMainMenuButtonsModel>().Play.Invoke();
    ASSERT_TRUE(RunUntil([&] {
        return States().CurrentState().Is<App::BattleState>() && States().CurrentState().IsReady &&
               Root().RoomModel->Actor.CellCount() > 0;
    }));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ServerGoneTest,
                         testing::Values(Shape{{1280, 720}, "en"}, Shape{{1024, 768}, "ru"}, Shape{{2560, 1080}, "ru"}),
                         ShapeName);

}  // namespace
}  // namespace Mitosa::Screens::Testing
