// The menu node on a small tree: the game phase from the room's connection, the held packets sent once online,
// and the best mass submitted to the leaderboard and to the stored best score.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/main_menu_node.h"
#include "core/nodes/facade_node.h"
#include "core/nodes/node_tree.h"
#include "core/nodes/root_updater_node.h"
#include "engine/io/data_folder.h"
#include "engine/io/local_file_system.h"
#include "engine/io/preferences.h"
#include "engine/scene/engine.h"
#include "net/manager/network_manager_api.h"
#include "services/sharing/social_web_manager.h"
#include "support/files.h"

namespace Mitosa::App::Testing {
namespace {

using Model::RoomConnectionStateEnum;

// Runs the real menu node under a small root, with a fake network that counts sends and a fake
// social service that records committed scores. A test changes the models, switches the menu on or
// off and steps a virtual clock, then reads the game phase, the fakes and the stored preferences.
// The services must be provided and the tree initialised before the menu is first switched on,
// which the test fixture does in its constructor.
class FakeNetwork final : public Net::INetworkManager {
public:
    void ServerConnect(const Net::ServerConfig& server) override { _server = server; }
    bool SendPacket(const Net::INetOutPacket& /*packet*/) override { return false; }
    void ScheduleOnConnect(std::unique_ptr<Net::INetOutPacket> /*packet*/) override {}
    void SendScheduled() override { ++ScheduledSends; }
    DisposableHandle AddPacketHook(Net::PacketHookHandler /*handler*/) override { return {}; }
    void Disconnect() override {}
    std::int64_t GetBytesReceived() const override { return 0; }
    const Net::ServerConfig& ConnectedServer() const override { return _server; }

    int ScheduledSends = 0;

private:
    Net::ServerConfig _server;
};

// One object plays both the social service and its achievements, so a score committed through
// either interface lands in the same list.
class FakeSocial final : public Core::FacadeNode<Model::ISocial>, public Model::ISocial, public Model::IAchievements {
public:
    Model::IAchievements& Achievements() override { return *this; }
    Model::IAccountController* GetController(Net::SocialTypeEnum /*network*/) override { return nullptr; }
    bool IsSocialEnabled(Net::SocialTypeEnum /*network*/) const override { return false; }
    void CommitScore(int hiScore) override { Committed.push_back(hiScore); }

    std::vector<int> Committed;

protected:
    // Registering with the parent is what lets the menu, a sibling node, find this service.
    void OnConstruct() override { RegisterInParent(this); }
    REFLECT_INJECTABLE(FakeSocial, (Core::FacadeNode<Model::ISocial>, Model::ISocial, Model::IAchievements), (), (), ())
};

// The root owns the nodes through the tree; the two raw pointers only give the tests a way to
// reach them.
class MenuRoot final : public Core::RootUpdaterNode {
public:
    Model::GameModel Game;
    Model::RoomModel Room;
    FakeSocial* Social = nullptr;
    MainMenuNode* Menu = nullptr;

protected:
    void OnConstruct() override {
        RegisterInChildren(&Game);
        RegisterInChildren(&Room);
        auto social = std::make_unique<FakeSocial>();
        // The raw pointer is taken before the move, which leaves the unique pointer empty.
        Social = social.get();
        AddNode(std::move(social));
        auto menu = std::make_unique<MainMenuNode>();
        Menu = menu.get();
        // The menu is added switched off, so that each test decides what the models hold when it
        // first comes on.
        AddNode(std::move(menu), false);
    }
    REFLECT_INJECTABLE(MenuRoot, (Core::RootUpdaterNode), (), (), ())
};

class MainMenuNodeTest : public testing::Test {
protected:
    MainMenuNodeTest() {
        Services::Provide(std::make_unique<Preferences>(_files, _folder));
        auto network = std::make_unique<FakeNetwork>();
        _network = network.get();
        Services::Provide<Net::INetworkManager>(std::move(network));
        Task<> start = Core::NodeTree::InitNodes(_root.get());
        // An expectation, since GoogleTest's fatal assertions cannot be used in a constructor.
        // Nothing here pumps frames for the start, so it must finish within the call.
        EXPECT_TRUE(start.IsCompleted());
    }

    void Switch(bool on) {
        Task<> switching = Core::NodeTree::SetActiveAsync(_root->Menu, on);
        // A failure here returns from this helper only; the test that called it goes on.
        ASSERT_TRUE(switching.IsCompleted());
    }

    /// The menu comes up after a battle whose best mass was `mass`, and a little more than a second passes.
    void ReturnFromBattle(int mass) {
        // The mass is set while the menu is off, because coming on is the moment at which the node
        // deals with it.
        Switch(false);
        _root->Game.MaxMass.SetValue(mass);
        Switch(true);
        // Two steps make 1.2 s, enough for the commit that waits a second.
        _engine.Step(0.6, 2);
    }

    int StoredBest() { return Services::Get<Preferences>().GetInt(MainMenuNode::kMaxScoreKey, 0); }

    // The order of these members matters: the folder is built from the two before it, and
    // destruction runs backwards, so the nodes go first, then the engine, and the temporary folder
    // last.
    Mitosa::Testing::TempFolder _temp;
    LocalFileSystem _files;
    DataFolder _folder{_temp.Path(), _files};
    Engine _engine{EngineOptions{.VirtualClock = true}};
    FakeNetwork* _network = nullptr;
    Core::NodeOwner<MenuRoot> _root = Core::MakeNode<MenuRoot>();
};

TEST_F(MainMenuNodeTest, TheRoomsConnectionSetsTheMenuPhaseAndOnlineSendsTheHeldPacketsOnce) {
    Switch(true);
    EXPECT_EQ(_root->Game.GameState.Value(), Model::GameStateEnum::Disconnected);
    _root->Room.RoomConnectionState.SetValue(RoomConnectionStateEnum::LoadingData);
    EXPECT_EQ(_root->Game.GameState.Value(), Model::GameStateEnum::MenuNetConnected);
    // Loading data changes the phase but must not release the held packets yet.
    EXPECT_EQ(_network->ScheduledSends, 0);
    _root->Room.RoomConnectionState.SetValue(RoomConnectionStateEnum::Online);
    EXPECT_EQ(_root->Game.GameState.Value(), Model::GameStateEnum::MenuRoomJoined);
    EXPECT_EQ(_network->ScheduledSends, 1);

    // Several battles later one change is handled once: each switch-off let go of its subscriptions.
    for (int battle = 0; battle < 3; ++battle) {
        Switch(false);
        Switch(true);
    }
    // One send from before the loop and one for each of its three switch-ons make 4.
    EXPECT_EQ(_network->ScheduledSends, 4) << "each switch-on finds the room online and sends at once";
    // Going offline and online again adds exactly one send. A subscription left over from an
    // earlier switch-on would add more.
    _root->Room.RoomConnectionState.SetValue(RoomConnectionStateEnum::Disconnected);
    _root->Room.RoomConnectionState.SetValue(RoomConnectionStateEnum::Online);
    EXPECT_EQ(_network->ScheduledSends, 5);

    // Switched off, the node follows the room no more.
    Switch(false);
    // A phase the menu does not set by itself, so that any reaction to the room change below would
    // show: while on, the node would turn it into MenuNetConnected.
    _root->Game.GameState.SetValue(Model::GameStateEnum::BattleSession);
    _root->Room.RoomConnectionState.SetValue(RoomConnectionStateEnum::LoadingData);
    EXPECT_EQ(_root->Game.GameState.Value(), Model::GameStateEnum::BattleSession);
}

TEST_F(MainMenuNodeTest, ABestMassIsSubmittedStoredAndAnnouncedByItsThresholds) {
    const auto& sharing = Platform::SocialWebManager::Made();
    // The rows run in order on one node and one store, so each stored value builds on the row
    // before. A mass of 1000 is the first to be committed and 1001 the first to be announced. At
    // 150000 the mass is still announced but neither committed nor stored, and 5000 is committed
    // while the stored 149999 stands.
    const struct {
        int Mass;
        std::vector<int> Committed;
        int Stored;
        int Finishes;
        std::vector<int> Announced;
    } cases[] = {
        {999, {}, 0, 0, {}},
        {1000, {1000}, 1000, 1, {}},
        {1001, {1001}, 1001, 1, {1001}},
        {149999, {149999}, 149999, 1, {149999}},
        {150000, {}, 149999, 1, {150000}},
        {5000, {5000}, 149999, 1, {5000}},
    };
    for (const auto& [mass, committed, stored, finishes, announced] : cases) {
        _root->Social->Committed.clear();
        // The sharing record is not reset between rows, so finishes are counted as a difference
        // and announcements as the entries added past the old size.
        const int finishesBefore = sharing.Finishes;
        const std::size_t announcedBefore = sharing.NewRecords.size();
        ReturnFromBattle(mass);
        EXPECT_EQ(_root->Social->Committed, committed) << mass;
        EXPECT_EQ(StoredBest(), stored) << mass << ": the stored best never decreases";
        EXPECT_EQ(sharing.Finishes - finishesBefore, finishes) << mass;
        EXPECT_EQ(std::vector<int>(sharing.NewRecords.begin() + static_cast<std::ptrdiff_t>(announcedBefore),
                                   sharing.NewRecords.end()),
                  announced)
            << mass;
    }
}

TEST_F(MainMenuNodeTest, TheLeaderboardHearsASecondLaterEvenWhenTheMenuIsOffButNotAfterTheNodeIsGone) {
    _root->Game.MaxMass.SetValue(2000);
    Switch(true);
    EXPECT_EQ(StoredBest(), 2000) << "stored at once";
    // Switching off before the second is over must not cancel the commit.
    Switch(false);
    _engine.Step(0.5);
    EXPECT_TRUE(_root->Social->Committed.empty());
    // This brings the total to 1.1 s, just past the delay; at 0.5 s the list was still empty.
    _engine.Step(0.6);
    EXPECT_EQ(_root->Social->Committed, std::vector<int>{2000});

    _root->Game.MaxMass.SetValue(3000);
    Switch(true);
    // Disposing of the node does cancel the waiting commit, unlike switching it off.
    _root->Menu->Dispose();
    // After 1.8 s the 3000 would long have arrived, so the list still holding only 2000 shows that
    // it was dropped.
    _engine.Step(0.6, 3);
    EXPECT_EQ(_root->Social->Committed, std::vector<int>{2000});
}

}  // namespace
}  // namespace Mitosa::App::Testing
