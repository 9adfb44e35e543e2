// Two whole clients on the local server chat with each other, and a moderator warns and bans one of them. Each
// client runs in an engine of its own on this thread, stepped in turn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/states/menu_states.h"
#include "devserver/dev_server.h"
#include "screens/chat/ui_chat.h"
#include "screens/chat/ui_chat_moderation.h"
#include "screens/menu/ui_main_menu_buttons.h"
#include "screens_fixture.h"
#include "storage/settings_storage.h"

namespace Mitosa::Screens::Testing {
namespace {

using namespace std::chrono_literals;
using UI::UIChatController;
using UI::UIChatModel;
using UI::UIChatModerationController;
using UI::UIChatModerationModel;

constexpr std::string_view kModerator = "moderator-of-the-test";

/// One whole client with real screens: the fixture's own engine, or a second one.
class ChatClient : public ScreensTest {
public:
    void TestBody() override {}

    void Start(const std::string& serverList, std::string_view nick) {
        Launch(false, serverList);
        ASSERT_TRUE(Until([&] { return States().CurrentState().Is<App::MainMenuState>(); }));
        Prefs().NickName.SetValue(std::string(nick));
    }
    Storage::SettingsStorage& Prefs() { return Shared<Storage::ILocalStorage>().Get<Storage::SettingsStorage>(); }
    void OpenChat() {
        _engine->MakeCurrent();
        States().Set<App::ChatState>();
    }
    bool Connected() { return Chat().ConnectionState.Value() == 2; }
    UIChatModel& Chat() { return ScreenModel<UIChatModel>(); }
    UI::UIMainMenuButtonsModel& Bar() { return ScreenModel<UI::UIMainMenuButtonsModel>(); }
    UIChatModerationModel& Moderation() { return ScreenModel<UIChatModerationModel>(); }
    bool ModerationOpen() { return Screen<UIChatModerationController>().State() == UIStateEnum::Opened; }
    /// The row of the first line that holds `text`, or -1.
    int RowWith(std::string_view text) {
        for (int i = 0; i < Chat().Messages.Count(); ++i) {
            if (Chat().Messages[i]->Message.Value().value_or("").find(text) != std::string::npos) return i;
        }
        return -1;
    }
    void Say(std::string text) {
        _engine->MakeCurrent();
        Chat().MessageInputField.SetValue(std::move(text));
        Chat().SendMessage.Invoke();
    }
    void Step() { Frames(1); }
    template <class Done>
    bool Until(Done done) {
        const auto end = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < end) {
            Frames(1);
            if (done()) return true;
            std::this_thread::yield();
        }
        return false;
    }
    void MakeCurrent() { _engine->MakeCurrent(); }
    void End() { _engine.reset(); }
};

class ChatPlayTest : public testing::Test {
protected:
    ChatPlayTest() {
        DevServer::ServerOptions options{.Bots = 2};
        options.ChatModerator = kModerator;
        _server = std::make_unique<DevServer::DevServer>(options);
        _server->Start();
    }
    ~ChatPlayTest() override {
        _mod.End();
        _ann.End();
        _server.reset();
    }

    /// Steps both clients in turn until `done` holds.
    template <class Done>
    bool Both(Done done) {
        const auto end = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < end) {
            _ann.Step();
            _mod.Step();
            if (done()) return true;
            std::this_thread::yield();
        }
        return false;
    }

    std::unique_ptr<DevServer::DevServer> _server;
    ChatClient _ann;
    ChatClient _mod;
};

TEST_F(ChatPlayTest, TwoPlayersChatAndAModeratorWarnsAndBans) {
    _ann.MakeCurrent();
    _ann.Start(_server->ServerListUrl(), "Ann");
    _mod.MakeCurrent();
    _mod.Start(_server->ServerListUrl(), "Модератор");
    // The moderator's rights go with the account that the chat knows by its credential.
    _mod.Prefs().SetAuthCredentials(std::string(kModerator));

    // Ann goes through the menu's chat button, which works while online with a chat service.
    _ann.MakeCurrent();
    ASSERT_TRUE(_ann.Until([&] { return _ann.Bar().IsChatEnabled.Value(); }));
    _ann.Bar().Chat.Invoke();
    _mod.OpenChat();
    ASSERT_TRUE(Both([&] { return _ann.Connected() && _mod.Connected(); }));
    ASSERT_TRUE(Both([&] { return _mod.Chat().PopupModerateActive.Value(); }));
    EXPECT_FALSE(_ann.Chat().PopupModerateActive.Value());

    _ann.Say("  hello <b>everyone</b>  ");
    ASSERT_TRUE(Both([&] { return _mod.RowWith("hello") >= 0 && _ann.RowWith("hello") >= 0; }));
    _ann.MakeCurrent();
    EXPECT_TRUE(_ann.Chat().Messages[_ann.RowWith("hello")]->IsMe.Value());
    _mod.MakeCurrent();
    const auto& line = *_mod.Chat().Messages[_mod.RowWith("hello")];
    EXPECT_EQ(line.Message.Value(), std::string("hello <b>everyone</b>"));
    EXPECT_NE(line.NickName.Value().value_or("").find("Ann"), std::string::npos);

    _mod.Say("Привет, Ann");
    ASSERT_TRUE(Both([&] { return _ann.RowWith("Привет") >= 0; }));

    // The moderator taps Ann's line, picks moderation and warns her.
    const auto moderate = [&] {
        _mod.MakeCurrent();
        _mod.Chat().Messages[_mod.RowWith("hello")]->ClickFromUI();
        _mod.Chat().PopupModerate.Invoke();
        ASSERT_TRUE(Both([&] { return _mod.ModerationOpen(); }));
        _mod.MakeCurrent();
    };
    moderate();
    EXPECT_TRUE(_mod.Moderation().WarnButtonActive.Value());
    EXPECT_EQ(_mod.Moderation().BanChatButtons.Count(), 4);
    _mod.Moderation().WarnButton.Invoke();
    ASSERT_TRUE(Both([&] { return _ann.RowWith("warns you") >= 0; }));
    ASSERT_TRUE(Both([&] { return !_mod.ModerationOpen(); }));

    moderate();
    _mod.Moderation().BanChatButtons[0]->ClickFromUI();
    ASSERT_TRUE(Both([&] { return _ann.RowWith("banned your chat") >= 0; }));
    _ann.Say("am I still here?");
    ASSERT_TRUE(Both([&] { return _ann.RowWith("banned from the chat") >= 0; }));
    EXPECT_EQ(_mod.RowWith("still here"), -1);
}

}  // namespace
}  // namespace Mitosa::Screens::Testing
