// The settings inside the whole client, with the social log-ins and the connection answered by hand: each
// setting takes effect and outlives a restart, and every way a link attempt can go ends it cleanly, once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/states/menu_states.h"
#include "app/states/popup_states.h"
#include "engine/scene/application.h"
#include "model/account/account_info_model.h"
#include "model/account/social_account_model.h"
#include "model/popups/social_popups.h"
#include "model/room/room_model.h"
#include "platform_fakes.h"
#include "screens/dialogs/ui_confirmation.h"
#include "screens/menu/ui_main_menu_level.h"
#include "screens/settings/ui_merge_account.h"
#include "screens/settings/ui_settings.h"
#include "storage/game_controls_storage.h"
#include "storage/local_storage.h"
#include "storage/settings_storage.h"
#include "ui/localization/localization_service.h"

namespace Mitosa::Screens::Testing {
namespace {

using Core::Localization::LocalizationService;
using Model::RoomConnectionStateEnum;
using Net::LinkAccountResultPacket;
using Net::SocialTypeEnum;
using Result = LinkAccountResultPacket::ResultType;
using Action = Net::RequestLinkAccount::ActionType;
using UI::UIMergeAccountConfirmationController;
using UI::UIMergeAccountPopupModel;
using UI::UISettingsModel;
using Fields = std::vector<std::int64_t>;

/// The leading fields of a link request: its bytes, the action and the network.
Fields LinkRequest(Action action, SocialTypeEnum network) {
    return {0x04, 0x08, static_cast<std::int64_t>(action), static_cast<std::int64_t>(network)};
}

class SettingsTest : public PlatformScreensTest {
protected:
    void OpenSettings() {
        LaunchWithFakes();
        Root().AccountInfoModel->Level.SetValue(12);
        Root().RoomModel->PlayerId.SetValue(4711);
        Open<App::SettingsState, UI::UISettingsController>();
    }

    UISettingsModel& Settings() { return ScreenModel<UISettingsModel>(); }
    Storage::SettingsStorage& Stored() { return Root().Storage->Get<Storage::SettingsStorage>(); }
    Storage::GameControlsStorage& Controls() { return Root().Storage->Get<Storage::GameControlsStorage>(); }
    Model::SocialAccountModel& Links() { return Shared<Model::SocialAccountModel>(); }
    /// The button of that network.
    UISettingsModel::SocialElementData& Button(SocialTypeEnum network) {
        for (int i = 0; i < Settings().SocialButtons.Count(); ++i) {
            auto& button = *Settings().SocialButtons[i];
            if (button.SocialNetworkId.Value() == static_cast<int>(network)) return button;
        }
        ADD_FAILURE() << "no button";
        return *Settings().SocialButtons[0];
    }
    /// Only the fields of link requests, which are what a test of linking reads.
    std::vector<Fields> LinkRequests() {
        std::vector<Fields> requests;
        for (const Fields& fields : Network->Sent) {
            if (fields.size() >= 4 && fields[0] == 0x04 && fields[1] == 0x08) {
                requests.emplace_back(fields.begin(), fields.begin() + 4);
            }
        }
        return requests;
    }
    void Answer(Result result, std::int32_t level = 0, std::string key = {}) {
        LinkAccountResultPacket answer;
        answer.Result = result;
        answer.Level = level;
        answer.NewAccountAccessKey = std::move(key);
        Links().LinkResult.Execute(answer);
    }
    /// Starts a VK link and logs in; the dry run is then sent.
    void StartLink() {
        Button(SocialTypeEnum::VK).Link.Invoke();
        Social.Vk.LogIn(true);
    }
    UIMergeAccountPopupModel& Merge() { return ScreenModel<UIMergeAccountPopupModel>(); }
    bool Linking() { return Settings().IsLinkingSocial.Value(); }
};

TEST_F(SettingsTest, EverySettingTakesEffectAndOutlivesARestart) {
    OpenSettings();
    auto& settings = Settings();
    EXPECT_EQ(settings.DeviceIdText.Value(), "4711") << "the player's id, never the device's";
    EXPECT_EQ(settings.VersionText.Value(), "1.0.0 / 1") << "the shipped application settings";
    EXPECT_EQ(settings.CurrentLevel.Value(), 12);
    EXPECT_TRUE(settings.Superfeed.Value()) << "the stored default";
    EXPECT_TRUE(settings.ControlsV1HelpEnabled.Value());
    EXPECT_EQ(settings.BatterySaving.Count(), 0u) << "no battery saving is offered";
    // VK and Google Play can be linked here, in the screen's order; Facebook has no log-in on this device.
    ASSERT_EQ(settings.SocialButtons.Count(), 2);
    EXPECT_EQ(settings.SocialButtons[0]->SocialNetworkId.Value(), static_cast<int>(SocialTypeEnum::GooglePlay));

    settings.SwapControls.SetValue(true);
    settings.ControlsV2.SetValue(true);
    settings.FloatingJoystick.SetValue(true);
    settings.HandBrake.SetValue(true);
    settings.Superfeed.SetValue(false);
    settings.PingFps.SetValue(true);
    EXPECT_TRUE(Controls().SwapControls.Value() && Controls().ControlsV2.Value() &&
                Controls().FloatingJoystick.Value() && Controls().HandBrake.Value());
    EXPECT_FALSE(Controls().Superfeed.Value());
    EXPECT_TRUE(Stored().PingFps.Value());
    EXPECT_TRUE(settings.ControlsV2HelpEnabled.Value() && !settings.ControlsV1HelpEnabled.Value());

    // The board: a click picks a background and marks it alone.
    ASSERT_EQ(settings.Backgrounds.Count(), 4);
    auto& black = *settings.Backgrounds[0];
    black.ClickFromUI();
    EXPECT_EQ(Stored().Background.Value(), black.Background);
    int marked = 0;
    for (int i = 0; i < settings.Backgrounds.Count(); ++i) marked += settings.Backgrounds[i]->IsSelected.Value();
    EXPECT_EQ(marked, 1);
    EXPECT_TRUE(black.IsSelected.Value());

    // The language list marks the locale in force; a pick switches to it and the rebuilt list marks it.
    ASSERT_EQ(settings.Languages.Count(), 4u);
    EXPECT_EQ(settings.Languages.Value()[static_cast<std::size_t>(settings.Languages.Selected())]->Code, "en");
    settings.Languages.SetSelected(1);
    ASSERT_TRUE(FramesUntil([&] { return LocalizationService::LocaleCode() == "ru"; }));
    EXPECT_EQ(settings.Languages.Value()[static_cast<std::size_t>(settings.Languages.Selected())]->Code, "ru");
    const Storage::BackgroundEnum background = black.Background;

    // Quit as the game does, which saves the records, and start again on the same data folder.
    Application::Current().Quit();
    _engine.reset();
    StartEngine();
    OpenSettings();
    EXPECT_EQ(LocalizationService::LocaleCode(), "ru");
    EXPECT_TRUE(Settings().SwapControls.Value() && Settings().ControlsV2.Value() &&
                Settings().FloatingJoystick.Value() && Settings().HandBrake.Value() && Settings().PingFps.Value());
    EXPECT_FALSE(Settings().Superfeed.Value());
    EXPECT_EQ(Stored().Background.Value(), background);
    EXPECT_EQ(Settings().Languages.Value()[static_cast<std::size_t>(Settings().Languages.Selected())]->Code, "ru");
}

TEST_F(SettingsTest, ANewSocialUserIsAddedAndANewAccountKeyReconnects) {
    OpenSettings();
    StartLink();
    EXPECT_TRUE(Linking());
    EXPECT_EQ(LinkRequests(), std::vector<Fields>{LinkRequest(Action::DRY_RUN, SocialTypeEnum::VK)});
    ::Mitosa::Testing::AllowLog("Auth");
    Answer(Result::DRY_RESULT_NOT_EXISTS);
    EXPECT_EQ(LinkRequests().back(), LinkRequest(Action::ADD, SocialTypeEnum::VK));
    EXPECT_TRUE(Linking()) << "no question: the block stays up";
    Answer(Result::RESULT_LINKED, 12, "key-of-the-account");
    EXPECT_FALSE(Linking());
    EXPECT_EQ(Stored().GetAuthCredentials(), "key-of-the-account");
    EXPECT_EQ(Network->Disconnects, 1);
    EXPECT_EQ(Social.Vk.SignOuts, 0);
    Answer(Result::RESULT_LINKED, 12, "another");
    EXPECT_EQ(Stored().GetAuthCredentials(), "key-of-the-account") << "one answer per request";
}

TEST_F(SettingsTest, TheMergeQuestionSendsTheChosenSideOnceOrSignsOut) {
    OpenSettings();
    ::Mitosa::Testing::AllowLog("Auth");
    struct Case {
        std::int32_t Remote;
        const char* Press;
        std::optional<Action> Sent;
    };
    // Local level 12: a remote account of 20 offers only itself; one of 8 offers both.
    const std::vector<Case> cases{{20, "remote", Action::ACCEPT_REMOTE},
                                  {8, "local", Action::ACCEPT_LOCAL},
                                  {20, "local", std::nullopt},
                                  {20, "cancel", std::nullopt},
                                  {20, "close", std::nullopt}};
    int signOuts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Press) + " against level " + std::to_string(c.Remote));
        Network->Sent.clear();
        StartLink();
        Answer(Result::DRY_RESULT_EXISTS, c.Remote);
        ASSERT_TRUE(Reach<UIMergeAccountConfirmationController>(UIStateEnum::Opening));
        EXPECT_FALSE(Linking()) << "the question frees the screen";
        Merge().AcceptRemote.Invoke();
        EXPECT_EQ(LinkRequests().size(), 1u) << "a tap while it opens";
        ASSERT_TRUE(Reach<UIMergeAccountConfirmationController>(UIStateEnum::Opened));
        EXPECT_EQ(Merge().AcceptLocalEnabled.Value(), c.Remote < 12);
        EXPECT_EQ(Merge().AcceptRemoteText.Value(), "Keep the linked account (level " + std::to_string(c.Remote) + ")");
        const std::string press = c.Press;
        auto tap = [&] {
            if (press == "remote") Merge().AcceptRemote.Invoke();
            if (press == "local") Merge().AcceptLocal.Invoke();
            if (press == "cancel") Merge().Cancel.Invoke();
            if (press == "close") Merge().Close.Invoke();
        };
        tap();
        if (press == "local" && !c.Sent) {
            // A side the popup does not offer does nothing; the popup waits for a real answer.
            EXPECT_EQ(LinkRequests().size(), 1u);
            EXPECT_EQ(Screen<UIMergeAccountConfirmationController>().State(), UIStateEnum::Opened);
            Merge().Cancel.Invoke();
        }
        // Once answered, nothing more: not the same button again, nor another.
        tap();
        Merge().AcceptRemote.Invoke();
        Merge().Cancel.Invoke();
        if (c.Sent) {
            EXPECT_EQ(LinkRequests(), (std::vector<Fields>{LinkRequest(Action::DRY_RUN, SocialTypeEnum::VK),
                                                           LinkRequest(*c.Sent, SocialTypeEnum::VK)}));
            Answer(Result::RESULT_LINKED, 20);
        } else {
            EXPECT_EQ(LinkRequests().size(), 1u);
            ++signOuts;
        }
        EXPECT_FALSE(Linking());
        EXPECT_EQ(Social.Vk.SignOuts, signOuts);
        ASSERT_TRUE(Reach<UIMergeAccountConfirmationController>(UIStateEnum::Closed));
    }
    EXPECT_EQ(Network->Disconnects, 0) << "no answer carried a key";
}

TEST_F(SettingsTest, ASwapIsConfirmedAndEveryOtherEndingSignsOut) {
    OpenSettings();
    ::Mitosa::Testing::AllowLog("Auth");
    auto& confirmation = ScreenModel<UI::UIConfirmationModel>();

    // Swap, confirmed: the other account's key is the credential from now on.
    StartLink();
    Answer(Result::DRY_RESULT_SWAP, 30);
    ASSERT_TRUE(Reach<UI::UIConfirmationController>(UIStateEnum::Opened));
    EXPECT_FALSE(Linking());
    EXPECT_EQ(confirmation.MessageText.Value(), "Switch to the linked account (level 30)?");
    confirmation.Ok.Invoke();
    EXPECT_EQ(LinkRequests().back(), LinkRequest(Action::SWAP, SocialTypeEnum::VK));
    Answer(Result::RESULT_LINKED, 30, "swapped-key");
    EXPECT_EQ(Stored().GetAuthCredentials(), "swapped-key");
    ASSERT_TRUE(Reach<UI::UIConfirmationController>(UIStateEnum::Closed));

    // Swap declined.
    StartLink();
    Answer(Result::DRY_RESULT_SWAP, 30);
    ASSERT_TRUE(Reach<UI::UIConfirmationController>(UIStateEnum::Opened));
    confirmation.Cancel.Invoke();
    EXPECT_EQ(Social.Vk.SignOuts, 1);
    EXPECT_FALSE(Linking());
    ASSERT_TRUE(Reach<UI::UIConfirmationController>(UIStateEnum::Closed));

    // Already linked to this account, an unknown error, a failed main request: signed out each time.
    StartLink();
    Answer(Result::RESULT_LINKED);
    EXPECT_EQ(Social.Vk.SignOuts, 2);
    StartLink();
    Answer(Result::RESULT_UNKNOWN_ERROR);
    EXPECT_EQ(Social.Vk.SignOuts, 3);
    StartLink();
    Answer(Result::DRY_RESULT_NOT_EXISTS);
    Answer(Result::RESULT_UNKNOWN_ERROR);
    EXPECT_EQ(Social.Vk.SignOuts, 4);
    EXPECT_FALSE(Linking());

    // A failed log-in only lifts the block; a send that fails ends the attempt.
    Button(SocialTypeEnum::VK).Link.Invoke();
    Social.Vk.LogIn(false);
    EXPECT_FALSE(Linking());
    EXPECT_EQ(Social.Vk.SignOuts, 4);
    Network->Refuse = true;
    StartLink();
    EXPECT_FALSE(Linking());
    EXPECT_EQ(Social.Vk.SignOuts, 5);
    EXPECT_EQ(Stored().GetAuthCredentials(), "swapped-key");
}

TEST_F(SettingsTest, AnAnswerGoesOnlyToTheAttemptThatAskedForIt) {
    OpenSettings();
    ::Mitosa::Testing::AllowLog("Auth");
    // The first attempt's dry run gets no answer; a second attempt starts on another network.
    StartLink();
    Button(SocialTypeEnum::GooglePlay).Link.Invoke();
    Social.GooglePlay.LogIn(true);
    Answer(Result::DRY_RESULT_NOT_EXISTS);
    EXPECT_EQ(LinkRequests(), (std::vector<Fields>{LinkRequest(Action::DRY_RUN, SocialTypeEnum::VK),
                                                   LinkRequest(Action::DRY_RUN, SocialTypeEnum::GooglePlay),
                                                   LinkRequest(Action::ADD, SocialTypeEnum::GooglePlay)}));
    // A log-in of an attempt that was overtaken is dropped.
    Button(SocialTypeEnum::VK).Link.Invoke();
    Button(SocialTypeEnum::GooglePlay).Link.Invoke();
    Social.Vk.LogIn(true);
    EXPECT_EQ(LinkRequests().size(), 3u);
    Social.GooglePlay.LogIn(true);
    EXPECT_EQ(LinkRequests().size(), 4u);

    // A lost connection ends the attempt; the answer that comes later is nobody's.
    Root().RoomModel->RoomConnectionState.SetValue(RoomConnectionStateEnum::Online);
    Root().RoomModel->RoomConnectionState.SetValue(RoomConnectionStateEnum::Disconnected);
    EXPECT_FALSE(Linking());
    Answer(Result::DRY_RESULT_NOT_EXISTS);
    EXPECT_EQ(LinkRequests().size(), 4u);

    // The main request's wait outlives the screen: its answer carries the account's key.
    StartLink();
    Answer(Result::DRY_RESULT_NOT_EXISTS);
    Open<App::MainMenuState, UI::UIMainMenuLevelController>();
    Answer(Result::RESULT_LINKED, 12, "kept-key");
    EXPECT_EQ(Stored().GetAuthCredentials(), "kept-key");
}

TEST_F(SettingsTest, TheLastLinkStaysAndAnUnlinkEndsWithTheScreen) {
    OpenSettings();
    Links().SetData(SocialTypeEnum::VK, true, "Ada Cell", "u-17");
    EXPECT_TRUE(Button(SocialTypeEnum::VK).Linked.Value());
    EXPECT_EQ(Button(SocialTypeEnum::VK).Name.Value(), "Ada Cell");
    Button(SocialTypeEnum::VK).Unlink.Invoke();
    EXPECT_TRUE(Network->Sent.empty()) << "the only link stays";
    ASSERT_TRUE(Reach<UI::UIConfirmationController>(UIStateEnum::Opened));
    ScreenModel<UI::UIConfirmationModel>().Ok.Invoke();
    ASSERT_TRUE(Reach<UI::UIConfirmationController>(UIStateEnum::Closed));

    Links().SetData(SocialTypeEnum::GooglePlay, true, "Ada", "g-1");
    Button(SocialTypeEnum::VK).Unlink.Invoke();
    EXPECT_EQ(Network->Sent, (std::vector<Fields>{{0x04, 0x09, static_cast<std::int64_t>(SocialTypeEnum::VK)}}));
    EXPECT_TRUE(Linking());
    Links().SetData(SocialTypeEnum::VK, false, std::nullopt, std::nullopt);
    EXPECT_EQ(Social.Vk.SignOuts, 1);
    EXPECT_FALSE(Linking());

    // Closed while waiting: the flag goes with the wait.
    Links().SetData(SocialTypeEnum::VK, true, "Ada Cell", "u-17");
    Button(SocialTypeEnum::VK).Unlink.Invoke();
    EXPECT_TRUE(Linking());
    Open<App::MainMenuState, UI::UIMainMenuLevelController>();
    ASSERT_TRUE(Reach<UI::UISettingsController>(UIStateEnum::Closed));
    EXPECT_FALSE(Linking());
    Links().SetData(SocialTypeEnum::VK, false, std::nullopt, std::nullopt);
    EXPECT_EQ(Social.Vk.SignOuts, 1);
}

}  // namespace
}  // namespace Mitosa::Screens::Testing
