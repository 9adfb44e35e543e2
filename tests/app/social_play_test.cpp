// Two whole clients in one process on the local server, taking turns frame by frame on the machine's clock: they
// befriend each other from the leaderboard and join each other's room, and one founds a clan, takes the other in,
// dismisses them, and disbands it and thinks better of it. Everything goes through the screens a player presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/client.h"
#include "app/root_node.h"
#include "app/states/battle_states.h"
#include "app/states/menu_states.h"
#include "client_fixture.h"
#include "core/gamestate/game_state_manager_node.h"
#include "devserver/dev_server.h"
#include "engine/desktop/atlas_loader.h"
#include "engine/io/data_folder.h"
#include "engine/io/local_file_system.h"
#include "engine/io/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/render_types.h"
#include "engine/render/render_world.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "model/account/clan_model.h"
#include "model/account/friends_model.h"
#include "model/app/connection_settings.h"
#include "model/room/room_list_model.h"
#include "model/room/room_model.h"
#include "net/manager/network_manager_api.h"
#include "protocol/packets/out/clan_requests.h"
#include "protocol/packets/out/room_requests.h"
#include "screens/battle/ui_leaderboard.h"
#include "screens/clan/ui_clan.h"
#include "screens/dialogs/ui_confirmation.h"
#include "screens/friends/ui_friend_receive.h"
#include "screens/friends/ui_friend_send.h"
#include "screens/friends/ui_friends.h"
#include "storage/system_info.h"
#include "support/files.h"
#include "support/log_watch.h"
#include "ui/manager/ui_manager_node.h"

namespace Mitosa::App::Testing {
namespace {

using namespace std::chrono_literals;
using Core::StateSwitchFlagsEnum;
using UI::UIStateEnum;

/// One client: its own engine, data folder and account.
class Client {
public:
    explicit Client(const std::string& serverList) {
        _engine = std::make_unique<Engine>(EngineOptions{.VirtualClock = true});
        std::string error;
        EXPECT_TRUE(ProvideClientServices(_folder.Path(), _files, error)) << error;
        auto cameraObject = std::make_unique<SceneObject>("Main Camera");
        Camera& camera = cameraObject->AddComponent<Camera>();
        World::Current().Add(std::move(cameraObject));
        Services::Get<Model::ConnectionSettings>().ServerListBase = serverList;
        _app = &StartClient(camera);
    }
    ~Client() { _engine.reset(); }

    void Step(double seconds) { _engine->Step(seconds); }
    /// Makes this client's engine the one that services answer for.
    void Use() { _engine->MakeCurrent(); }

    RootNode& Root() { return *_app->Root(); }
    Core::GameStateManagerNode& States() { return *Root().GetNodeInChildren<Core::GameStateManagerNode>(); }
    UI::UIManager& Screens() { return Root().GetNodeInChildren<UI::UIManagerNode>()->Manager(); }
    template <class Controller>
    Controller& Screen() {
        return *Screens().GetController<Controller>();
    }
    template <class Model>
    Model& ScreenModel() {
        return *Screens().GetModel<Model>();
    }
    template <class T>
    T& Shared() {
        return *Root().Resolve<T>();
    }
    Model::RoomModel& Room() { return *Root().RoomModel; }
    std::int32_t Id() { return Room().PlayerId.Value(); }
    void Send(const Net::INetOutPacket& packet) {
        Use();
        Services::Find<Net::INetworkManager>()->SendPacket(packet);
    }
    bool InMenu() {
        return Room().IsConnected() && States().CurrentState().Is<MainMenuState>() && States().CurrentState().IsReady;
    }

private:
    ::Mitosa::Testing::TempFolder _folder;
    LocalFileSystem _files;
    std::unique_ptr<Engine> _engine;
    App* _app = nullptr;
};

class SocialPlayTest : public testing::Test {
protected:
    static constexpr double kLongestFrame = 0.1;

    SocialPlayTest() {
        // A room switch closes the connection on purpose.
        ::Mitosa::Testing::AllowLog("NetworkSocket::SocketError() disconnect reason");
        // Joining a friend's room closes the friends screen with a back while the connection is made again. On
        // loopback the new connection can come while that back still runs, and the connector's return to the menu
        // then finds the menu on top and says so.
        ::Mitosa::Testing::AllowLog("Can't switch. Same state!");
        _server = std::make_unique<DevServer::DevServer>(DevServer::ServerOptions{.Seed = 5, .Level = 6, .Bots = 1});
        _server->Start();
        Ann = std::make_unique<Client>(_server->ServerListUrl());
        Bob = std::make_unique<Client>(_server->ServerListUrl());
    }
    ~SocialPlayTest() override {
        Ann.reset();
        Bob.reset();
        _server.reset();
    }

    /// Steps both clients by the machine's time until `done` holds.
    template <class Done>
    bool PlayUntil(Done done, std::chrono::seconds deadline = 30s) {
        const auto end = std::chrono::steady_clock::now() + deadline;
        auto last = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(2ms);
            const auto now = std::chrono::steady_clock::now();
            const double step = std::clamp(std::chrono::duration<double>(now - last).count(), 0.001, kLongestFrame);
            last = now;
            Ann->Step(step);
            Bob->Step(step);
            if (done()) return true;
        }
        return false;
    }
    template <class Controller>
    bool Reach(Client& client, UIStateEnum state) {
        return PlayUntil([&] { return client.Screen<Controller>().State() == state; });
    }
    void Confirm(Client& client) {
        ASSERT_TRUE(Reach<UI::UIConfirmationController>(client, UIStateEnum::Opened));
        client.Use();
        client.ScreenModel<UI::UIConfirmationModel>().Ok.Invoke();
    }

    std::unique_ptr<DevServer::DevServer> _server;
    std::unique_ptr<Client> Ann;
    std::unique_ptr<Client> Bob;
};

TEST_F(SocialPlayTest, FriendsFromTheLeaderboardJoinEachOthersRoomAndAClanComesAndStays) {
    ASSERT_TRUE(PlayUntil([&] { return Ann->InMenu() && Bob->InMenu(); }, 60s));
    Ann->Send(Net::RequestPlay("Ann", Net::PlayerSkinEnum::Default, 0, {91, 227, 125, 255}));
    Bob->Send(Net::RequestPlay("Bob", Net::PlayerSkinEnum::Default, 0, {56, 198, 244, 255}));
    ASSERT_TRUE(PlayUntil([&] {
        return Ann->States().CurrentState().Is<BattleState>() &&
               Ann->Screen<UI::UILeaderboardController>().State() == UIStateEnum::Opened;
    }));

    // Ann taps Bob's row of the leaderboard, asks, and Bob accepts in his popup.
    auto& board = Ann->ScreenModel<UI::UILeaderboardModel>();
    std::shared_ptr<UI::UILeaderboardModel::PlayerData> bobRow;
    ASSERT_TRUE(PlayUntil([&] {
        for (int i = 0; i < board.FreeLeaders.Count(); ++i) {
            const auto row = board.FreeLeaders[i];
            if (row && row->Player && row->Player->Id == Bob->Id()) bobRow = row;
        }
        return bobRow != nullptr;
    })) << "Bob never showed on Ann's leaderboard";
    // Services answer for the engine that stepped last: each player's presses go through their own.
    Ann->Use();
    Ann->Screen<UI::UILeaderboardController>().LeaderboardElementClick(*bobRow);
    bobRow.reset();
    board.AddFriend.Invoke();
    ASSERT_TRUE(Reach<UI::UIFriendSendController>(*Ann, UIStateEnum::Opened));
    Ann->Use();
    Ann->ScreenModel<UI::UIFriendSendModel>().Tag.SetValue(std::string("lab partner"));
    Ann->ScreenModel<UI::UIFriendSendModel>().Confirm.Invoke();
    ASSERT_TRUE(Reach<UI::UIFriendReceiveController>(*Bob, UIStateEnum::Opened));
    EXPECT_NE(Bob->ScreenModel<UI::UIFriendReceiveModel>().Name.Value().value_or("").find("Ann"), std::string::npos);
    Bob->Use();
    Bob->ScreenModel<UI::UIFriendReceiveModel>().Accept.Invoke();
    ASSERT_TRUE(PlayUntil([&] {
        return Ann->Shared<Model::FriendsModel>().IsFriend(Bob->Id()) &&
               Bob->Shared<Model::FriendsModel>().IsFriend(Ann->Id());
    }));

    // Bob moves to the fast room; Ann finds him there through her friends and follows.
    const Net::RoomId fast(Net::ClusterEnum::Eu, 1, 3, Net::RoomType::Fast);
    Bob->Use();
    Bob->Shared<Model::RoomListModel>().RoomToConnect = fast;
    Services::Find<Net::INetworkManager>()->Disconnect();
    ASSERT_TRUE(PlayUntil([&] { return Bob->Room().ConnectedRoom.Value() == fast && Bob->InMenu(); }, 60s));
    Ann->Use();
    ASSERT_TRUE(Ann->States().Reset<MainMenuState>());
    ASSERT_TRUE(PlayUntil([&] { return Ann->InMenu(); }));
    Ann->Use();
    ASSERT_TRUE(Ann->States().Set<FriendsState>(StateSwitchFlagsEnum::Simultaneous));
    ASSERT_TRUE(Reach<UI::UIFriendsController>(*Ann, UIStateEnum::Opened));
    auto& friends = Ann->ScreenModel<UI::UIFriendsModel>().Friends;
    ASSERT_TRUE(PlayUntil([&] { return friends.Count() == 1 && friends[0]->Room == fast; }, 30s))
        << "the list names Bob's new room";
    EXPECT_EQ(friends[0]->Tag.Value(), "lab partner");
    Ann->Use();
    friends[0]->Connect.Invoke();
    ASSERT_TRUE(PlayUntil([&] { return Ann->Room().ConnectedRoom.Value() == fast && Ann->InMenu(); }, 60s));

    // Ann founds a clan and takes Bob in; he answers as the chat's invitation would.
    Ann->Use();
    ASSERT_TRUE(Ann->States().Set<ClanState>(StateSwitchFlagsEnum::Simultaneous));
    ASSERT_TRUE(Reach<UI::UIClanController>(*Ann, UIStateEnum::Opened));
    auto& clan = Ann->ScreenModel<UI::UIClanModel>();
    Ann->Use();
    clan.Tab.SetValue(0);
    clan.CreateFirst.Invoke();
    clan.CreateTag.SetValue(std::string("CELL"));
    clan.CreateName.SetValue(std::string("Cell Mates"));
    clan.CreateSecond.Invoke();
    ASSERT_TRUE(PlayUntil([&] { return clan.MyClanTabMode.Value() == 0; }));
    const std::int32_t clanId = Ann->Shared<Model::ClanModel>().ClanId.Value();
    Ann->Send(Net::RequestClanInvite(Bob->Id()));
    PlayUntil([] { return false; }, 1s);
    Bob->Send(Net::RequestClanInviteAnswer(clanId, true));
    ASSERT_TRUE(PlayUntil([&] { return Bob->Shared<Model::ClanModel>().ClanId.Value() == clanId; }));
    ASSERT_TRUE(PlayUntil([&] { return clan.Members.Count() == 2; }, 30s)) << "Bob among Ann's members";
    EXPECT_EQ(clan.BottomButtonMode.Value(), 0) << "the leader's button";

    // Ann dismisses him from his row.
    std::shared_ptr<UI::UIClanModel::MemberElementData> bobMember;
    for (int i = 0; i < clan.Members.Count(); ++i) {
        if (clan.Members[i]->ID == Bob->Id()) bobMember = clan.Members[i];
    }
    ASSERT_TRUE(bobMember && bobMember->IsDismissVisible.Value());
    Ann->Use();
    bobMember->Dismiss.Invoke();
    bobMember.reset();
    Confirm(*Ann);
    EXPECT_TRUE(PlayUntil([&] { return clan.Members.Count() == 1; }));
    ASSERT_TRUE(PlayUntil([&] { return !Bob->Shared<Model::ClanModel>().HasClan().Value(); }));

    // She disbands, sees it pending, and cancels.
    Ann->Use();
    clan.Disband.Invoke();
    Confirm(*Ann);
    ASSERT_TRUE(PlayUntil([&] { return clan.IsDisbandActive.Value(); }));
    EXPECT_EQ(clan.BottomButtonMode.Value(), 1);
    Ann->Use();
    clan.CancelDisband.Invoke();
    ASSERT_TRUE(PlayUntil([&] { return !clan.IsDisbandActive.Value(); }));
    EXPECT_EQ(clan.BottomButtonMode.Value(), 0);
    EXPECT_EQ(Ann->Shared<Model::ClanModel>().ClanId.Value(), clanId) << "the clan stays";
}

}  // namespace
}  // namespace Mitosa::App::Testing
