// Draws the battle's screens offscreen over a real board of the local server, at three shapes of screen, in English
// and in Russian, and leaves the pictures beside the other test output for a person to look at: the HUD in both
// control layouts with friend markers at the edges, the team ring, the leave confirmation and the spectator. The
// checks catch what a person would see at once: blocks that run into each other or off the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/states/battle_states.h"
#include "app/states/menu_states.h"
#include "devserver/dev_server.h"
#include "engine/canvas/text_graphic.h"
#include "engine/canvas/text_label_layout.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/render/text/glyph_atlas.h"
#include "model/account/emoticon_model.h"
#include "model/account/friends_model.h"
#include "model/battle/player.h"
#include "model/room/core_events.h"
#include "model/room/room_model.h"
#include "model/skins/player_name_utils.h"
#include "screen_pictures.h"
#include "screens/battle/ui_battle.h"
#include "screens/battle/ui_leaderboard.h"
#include "screens/dialogs/ui_confirmation.h"
#include "screens/menu/ui_main_menu.h"
#include "screens/menu/ui_main_menu_buttons.h"
#include "screens_fixture.h"
#include "storage/game_controls_storage.h"
#include "storage/local_storage.h"
#include "storage/settings_storage.h"
#include "storage/system_info.h"

namespace Mitosa::Screens::Testing {
namespace {

using UI::UILeaderboardModel;

class HudPicturesTest : public ScreensTest, public testing::WithParamInterface<Shape> {
protected:
    ~HudPicturesTest() override {
        _engine.reset();
        _server.reset();
    }

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(_pictures.Open("Battle", GetParam(), error)) << error;
        _server = std::make_unique<DevServer::DevServer>(DevServer::ServerOptions{.Bots = 8});
        _server->Start();
        Launch(false, _server->ServerListUrl());
    }

    void TearDown() override {
        _engine.reset();
        _server.reset();
        _pictures.Close();
    }

    Model::RoomModel& Room() { return *Root().RoomModel; }

    /// Plays from the connected menu, with every other player of the room a friend and a few emoticons owned.
    void Play() {
        ASSERT_TRUE(RunUntil([&] { return States().CurrentState().Is<App::MainMenuState>(); }));
        FillTheAccount();
        EnterBattle();
        for (const auto& [id, player] : Room().Players) {
            if (id != Room().PlayerId.Value()) {
                Shared<Model::FriendsModel>().Friends.Add(id, Model::FriendsModel::Entry{.ID = id});
            }
        }
        ScreenPictures::DarkenTheBackground();
        // The ranking, the rows and the markers settle.
        Frames(80);
    }

    /// The bots may eat the small cell: then it plays again from the menu.
    void EnterBattle() {
        if (Screen<UI::UIBattleController>().State() == UIStateEnum::Opened) return;
        ASSERT_TRUE(RunUntil([&] {
            return States().CurrentState().Is<App::MainMenuState>() && States().CurrentState().IsReady &&
                   Screen<UI::UIMainMenuButtonsController>().State() == UIStateEnum::Opened;
        }));
        ScreenModel<UI::UIMainMenuButtonsModel>().Play.Invoke();
        ASSERT_TRUE(RunUntil([&] {
            return States().CurrentState().Is<App::BattleState>() && States().CurrentState().IsReady &&
                   Screen<UI::UIBattleController>().State() == UIStateEnum::Opened;
        }));
    }

    void FillTheAccount() {
        // The widest name the field takes.
        Shared<Storage::ILocalStorage>().Get<Storage::SettingsStorage>().NickName.SetValue(std::string(24, 'W'));
        Shared<Storage::ILocalStorage>().Get<Storage::SettingsStorage>().PingFps.SetValue(true);
        auto& emoticons = Shared<Model::EmoticonModel>();
        emoticons.UpdateEmoticon(Model::MassSkinEnum::Funny, 12);
        emoticons.UpdateEmoticon(Model::MassSkinEnum::Sad, 3);
        emoticons.UpdateEmoticon(Model::MassSkinEnum::Heart, 40);
        emoticons.UpdateEmoticon(Model::MassSkinEnum::Hungry, 7);
        // Every emoticon, in one picture: the picker must keep between the controls however many it holds.
        if (GetParam().Size.x == 1024) {
            for (const Model::MassSkinEnum skin : Model::EmoticonModel::OrderedEmoticons()) {
                if (emoticons.GetEmoticonCount(skin) == 0) emoticons.UpdateEmoticon(skin, 1);
            }
        }
    }

    void Draw(std::string_view what) {
        Frames(2);
        _pictures.Draw(what);
    }

    /// Beyond its advance, a glyph's quad holds the soft edge of its field, in font sizes.
    static constexpr float kGlyphEdge = 0.3f;

    /// Every glyph that the label on `object` writes lies inside `area`, a world rectangle, give or take the soft
    /// edge of a glyph's field.
    static void ExpectTextWithin(SceneObject& object, const Rect& area) {
        const TextGraphic* label = object.GetComponent<TextGraphic>();
        ASSERT_TRUE(label);
        DrawList list;
        UiDraw draw;
        draw.ToWorld = object.LocalToWorld();
        draw.Tint = Color32::From(Color::White());
        draw.List = &list;
        label->Populate(draw);
        EXPECT_EQ(list.Vertices.empty(), label->Text().empty()) << label->Text();
        const float edge = label->Style().FontSize * kGlyphEdge * draw.ToWorld[0][0];
        const Rect within{area.X - edge, area.Y - edge, area.Width + 2 * edge, area.Height + 2 * edge};
        for (const Vertex& vertex : list.Vertices) {
            EXPECT_TRUE(within.Contains(vertex.Position)) << label->Text() << " runs out of its row";
            if (!within.Contains(vertex.Position)) return;
        }
    }

    /// The shown parts lie on the screen and none meets another.
    void ExpectApart(std::initializer_list<std::pair<const char*, const char*>> parts) {
        std::vector<std::pair<std::string, Rect>> placed;
        for (const auto& [canvas, path] : parts) {
            SceneObject* whole = FindCanvasPart(canvas, ".");
            SceneObject* piece = FindCanvasPart(canvas, path);
            // A part that its screen hides takes no room.
            if (!whole || !piece || !piece->ActiveSelf()) continue;
            const Rect screen = OnScreen(*whole);
            const Rect part = OnScreen(*piece);
            EXPECT_TRUE(LiesWithin(part, screen)) << path << " leaves the screen";
            for (const auto& [other, rect] : placed) EXPECT_FALSE(rect.Overlaps(part)) << path << " meets " << other;
            placed.emplace_back(std::string(canvas) + "/" + path, part);
        }
    }

    std::unique_ptr<DevServer::DevServer> _server;
    ScreenPictures _pictures;
};

TEST_P(HudPicturesTest, TheBattleScreensHoldTheirPlacesInEveryLayout) {
    Play();
    // The add-friend capsule beside the second row.
    auto& board = Screen<UI::UILeaderboardController>();
    board.UpdateList();
    auto& rows = ScreenModel<UILeaderboardModel>().FreeLeaders;
    const int other = rows[0]->Player == Room().Player.Value() ? 1 : 0;
    ASSERT_TRUE(rows[other]->Player);
    Shared<Model::FriendsModel>().Friends.Remove(rows[other]->Player->Id);
    // A heavy player with a clan tag and a long name: the name gives way and the mass stays.
    const std::shared_ptr<Model::Player> heavy = Room().Players.At(rows[other]->Player->Id);
    heavy->LeaderboardName = Model::PlayerNameUtils::GetLeaderBoardName("ZOE", "zoezoezoezoezzoezoezoeoe");
    heavy->Mass = 123456;
    board.UpdateList();
    board.LeaderboardElementClick(*rows[other]);
    EXPECT_TRUE(ScreenModel<UILeaderboardModel>().IsAddFriendVisible.Value());
    // A toast at the same time, the longest that a server sends in the game.
    Shared<Model::CoreEvents>().GodVoice.Execute(Storage::SystemInfo::Current().Language == "ru"
                                                     ? "Игрок Протей съел вашу клетку и забрал 1240 массы"
                                                     : "Player Proteus ate your cell and took 1240 of its mass");
    Draw("hud");
    SceneObject& list = CanvasPart("UILeaderboard", "Safe/Zone/Board/Rows");
    bool massShown = false;
    for (std::size_t i = 0; i < list.ChildCount(); ++i) {
        SceneObject& row = *list.Child(i);
        SceneObject* name = row.FindChild("Filled") ? row.FindChild("Filled")->FindChild("Track") : nullptr;
        name = name ? name->FindChild("Name") : nullptr;
        if (!row.ActiveInHierarchy() || !name) continue;
        const Rect area = OnScreen(*name);
        ExpectTextWithin(*name->FindChild("Text"), area);
        SceneObject& mass = *name->FindChild("Mass");
        if (!mass.ActiveSelf()) continue;
        ExpectTextWithin(mass, area);
        massShown = massShown || mass.GetComponent<TextGraphic>()->Text() == " - 123K";
    }
    EXPECT_TRUE(massShown) << "the heavy player's mass";
    ExpectApart({{"UIBattle", "Safe/Menu"},
                 {"UIWalletHeader", "Safe/Band/Header/Coins"},
                 {"UIWalletHeader", "Safe/Band/Header/Score"},
                 {"UILeaderboard", "Safe/Zone"},
                 {"UIEmoticons", "Safe/Bar"},
                 {"UIGameControls", "Safe/JoystickLeft/Joystick/Circle"},
                 {"UIGameControls", "Safe/JoystickLeft/OneButton/Split"},
                 {"UIGameControls", "Safe/JoystickLeft/OneButton/Switch"}});

    ExpectApart({{"UILeaderboard", "Safe/AddFriend"},
                 {"UIBattle", "Safe/Menu"},
                 {"UIWalletHeader", "Safe/Band/Header/Coins"},
                 {"UIWalletHeader", "Safe/Band/Header/Score"},
                 {"UIGodVoice", "Safe/Toast"}});
    ScreenModel<UILeaderboardModel>().IsAddFriendVisible.SetValue(false);

    auto& controls = Shared<Storage::ILocalStorage>().Get<Storage::GameControlsStorage>();
    controls.SwapControls = true;
    controls.ControlsV2 = true;
    EnterBattle();
    Draw("hud-swapped");
    ExpectApart({{"UIEmoticons", "Safe/Bar"},
                 {"UILeaderboard", "Safe/Zone"},
                 {"UIGameControls", "Safe/JoystickRight/Joystick/Circle"},
                 {"UIGameControls", "Safe/JoystickRight/TwoButtons/Split"},
                 {"UIGameControls", "Safe/JoystickRight/TwoButtons/Feed"}});

    // A team room: the ring in place of the rows.
    // The local server's rooms keep everyone on one team: the ring shows shares as a team room's would be.
    EnterBattle();
    ScreenModel<UILeaderboardModel>().Mode.SetValue(static_cast<int>(UILeaderboardModel::ModeEnum::Team));
    Frames(2);
    Room().TeamMass = {5200, 3100, 4400};
    Screen<UI::UILeaderboardController>().UpdateTeams();
    Draw("hud-teams");
    ScreenModel<UILeaderboardModel>().Mode.SetValue(static_cast<int>(UILeaderboardModel::ModeEnum::Normal));
    EnterBattle();
    ScreenModel<UI::UIBattleModel>().Menu.Invoke();
    ASSERT_TRUE(Reach<UI::UIConfirmationController>(UIStateEnum::Opened));
    Draw("hud-leave");
    ScreenModel<UI::UIConfirmationModel>().Ok.Invoke();
    ASSERT_TRUE(RunUntil([&] { return States().CurrentState().Is<App::MainMenuState>(); }));

    ASSERT_TRUE(States().Reset<App::SpectateState>());
    ASSERT_TRUE(
        RunUntil([&] { return States().CurrentState().Is<App::SpectateState>() && States().CurrentState().IsReady; }));
    Frames(60);
    Draw("hud-spectate");
}

INSTANTIATE_TEST_SUITE_P(Shapes, HudPicturesTest, PictureShapes(), ShapeName);

}  // namespace
}  // namespace Mitosa::Screens::Testing
