// Draws the chat offscreen, empty and full, with its popup and the moderation popup, at three shapes of screen in
// English and Russian, and leaves the pictures beside the other test output for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "app/states/menu_states.h"
#include "chat_fake_connections.h"
#include "screen_pictures.h"
#include "screens/chat/ui_chat.h"
#include "screens/chat/ui_chat_moderation.h"
#include "screens/menu/ui_main_menu.h"
#include "screens/menu/ui_main_menu_buttons.h"
#include "screens_fixture.h"
#include "storage/system_info.h"

namespace Mitosa::Screens::Testing {
namespace {

using UI::UIChatController;
using UI::UIChatModel;

// Builds the text of one chat message frame. The clan id follows from the tag: an empty tag gives
// 0 and any other gives 4, so a line that shows a tag also has a clan.
std::string Line(std::int64_t id, std::int32_t userId, std::string_view name, std::string_view text,
                 std::int64_t secondsAgo, std::string_view clanTag = "", int level = 12) {
    Json frame = Json::object();
    frame["action"] = "message";
    frame["id"] = id;
    frame["userId"] = userId;
    frame["level"] = level;
    frame["name"] = name;
    frame["message"] = text;
    frame["secondsAgo"] = secondsAgo;
    frame["clanId"] = clanTag.empty() ? 0 : 4;
    frame["clanTag"] = clanTag;
    return DumpJson(frame);
}

class ChatPicturesTest : public ScreensTest, public testing::WithParamInterface<Shape> {
protected:
    // The factory goes in before any test enters the chat state, so the first connection is
    // already a fake one. Player id 5 makes the line from user 5 the player's own. If the pictures
    // can't be opened, the assertion leaves before the engine is launched.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(_pictures.Open("Chat", GetParam(), error)) << error;
        LaunchToQuietMenu();
        ScreenPictures::DarkenTheBackground();
        Screen<UIChatController>().Connections = _connections.Factory();
        CloseTheMenu();
        Root().AccountInfoModel->PlayerId = 5;
    }

    /// From the connected menu the chat takes the place of the menu's screens; here it opens over the
    /// disconnected menu, whose screens are closed by hand.
    void CloseTheMenu() {
        Screen<UI::UIMainMenuController>().ActivateUI(false);
        Screen<UI::UIMainMenuButtonsController>().ActivateUI(false);
        ASSERT_TRUE(Reach<UI::UIMainMenuButtonsController>(UIStateEnum::Closed));
    }

    // The engine goes first because the factory inside it holds a pointer to _connections. That
    // member is destroyed before the base fixture's own members, so leaving the engine to them
    // would let it outlive the connections.
    void TearDown() override {
        _engine.reset();
        _pictures.Close();
    }

    // Fills a new list before handing it to the model. With false its Chat stays empty, which is
    // the case behind the "chat-unavailable" picture.
    void ListChat(bool withChat) {
        auto list = std::make_shared<Net::ServerListConfig>();
        if (withChat) {
            list->Chat.emplace();
            list->Chat->Uri = "ws://127.0.0.1:1/";
            list->Chat->RoomsText = "eu,en,ru";
        }
        Root().ServerListModel->ServerList = list;
    }

    // The 30 frames give the last change time to reach the screen before it is drawn.
    void Draw(std::string_view what) {
        Frames(30);
        _pictures.Draw(what);
    }

    UIChatModel& Chat() { return ScreenModel<UIChatModel>(); }

    FakeChatConnections _connections;
    ScreenPictures _pictures;
};

// One pass through the chat in which each picture builds on the state left by the one before, so
// the order of the steps matters.
TEST_P(ChatPicturesTest, TheChatEmptyAndFullWithItsPopups) {
    ListChat(true);
    States().Set<App::ChatState>();
    ASSERT_TRUE(Reach<UIChatController>(UIStateEnum::Opened));
    Draw("chat-connecting");
    // The reference stays good when more connections are made, since the list holds shared
    // pointers and not the connections themselves.
    FakeChatConnections::Connection& connection = _connections.Last();
    FakeChatConnections::Opened(connection);
    // 31 is 1+2+4+8+16, so it holds the 4 that brings the warning and the 24 that brings the bans.
    // Without such rights there would be no moderation popup to draw.
    FakeChatConnections::Text(connection, R"({"action":"permissions","permissions":31})");
    Draw("chat-empty");

    // Ages fall from 18120 seconds (5 h 2 min) to 2, as in a real history. Between them the rows
    // try long Cyrillic text, markup in name, message and tag, a system line with user -1, the
    // player's own line and a word with no place to break.
    const std::string lines[] = {
        Line(1, 40, "Amoeba", "Anyone up for a team game?", 3600 * 5 + 120),
        Line(2, 41, "Константин Константинопольский-Великолепный",
             "Привет всем! Кто хочет сыграть в командной комнате? Собираемся через пять минут, не опаздывайте.", 600,
             "ЛЕВ", 57),
        Line(3, 42, "</noparse><color=#FF0000>Fake", "<b>bold?</b> <size=80>huge</size> </noparse><color=red>red", 95),
        Line(4, -1, "System", "Invitation for clan membership is sent", 60),
        Line(5, 5, "Nucleus", "I split on the virus and lost everything, gg", 30),
        Line(6, 43, "Paramecium", "AVeryLongWordWithoutAnySpacesThatMustStillFitInsideTheRowOfTheChatPanel", 12,
             "<b>T"),
        Line(7, 44, "Ёжик", "ок", 2, "", 3),
    };
    for (const std::string& line : lines) FakeChatConnections::Text(connection, line);
    Draw("chat-full");

    // Row 1 is from user 41, neither the player (5) nor the system (-1), so a click on it opens
    // the popup.
    Chat().Messages[1]->ClickFromUI();
    Draw("chat-popup");
    Chat().PopupReply.Invoke();
    Draw("chat-reply");

    // Choosing the reply hid the popup, so the row is clicked again before moderation can be
    // picked.
    Chat().Messages[1]->ClickFromUI();
    Chat().PopupModerate.Invoke();
    ASSERT_TRUE(Reach<UI::UIChatModerationController>(UIStateEnum::Opened));
    Draw("chat-moderation");
    States().Back();
    ASSERT_TRUE(Reach<UI::UIChatModerationController>(UIStateEnum::Closed));

    // The chat must be fully closed before the list changes, so that the next opening starts from
    // a list with no chat in it.
    States().Back();
    ASSERT_TRUE(Reach<UIChatController>(UIStateEnum::Closed));
    ListChat(false);
    States().Set<App::ChatState>();
    Frames(2);
    // The chat was left for the menu and entered again, so the menu's screens are once more closed
    // by hand.
    CloseTheMenu();
    ASSERT_TRUE(Reach<UIChatController>(UIStateEnum::Opened));
    Draw("chat-unavailable");
}

// Runs the whole pass once for each shape; SetUp hands the shape to the pictures through
// GetParam().
INSTANTIATE_TEST_SUITE_P(Shapes, ChatPicturesTest, PictureShapes(), ShapeName);

}  // namespace
}  // namespace Mitosa::Screens::Testing
