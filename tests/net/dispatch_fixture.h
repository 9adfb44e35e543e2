// A small application for the packet processors: the shared models, doubles of the connection and of the
// services the processors call, and a network node under a root, on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/gamestate/game_state_model.h"
#include "core/nodes/node_tree.h"
#include "engine/base/services.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_types.h"
#include "model/account/account_info_model.h"
#include "model/account/boost_model.h"
#include "model/account/clan_model.h"
#include "model/account/emoticon_model.h"
#include "model/account/friends_model.h"
#include "model/account/player_skins_model.h"
#include "model/account/shop_model.h"
#include "model/account/social_account_model.h"
#include "model/config/game_config.h"
#include "model/facades/in_app.h"
#include "model/facades/particle_manager.h"
#include "model/facades/social.h"
#include "model/room/core_events.h"
#include "model/room/game_model.h"
#include "model/room/network_model.h"
#include "model/room/room_list_model.h"
#include "model/room/room_model.h"
#include "model/room/server_list_model.h"
#include "model/room/ui_resolution_helper.h"
#include "net/dispatch/network_node.h"
#include "net/manager/network_manager_api.h"
#include "net/processors/register_packet_processors.h"
#include "protocol/codec/packet_encoder.h"
#include "storage/local_storage.h"
#include "storage/one_record_storage.h"
#include "storage/settings_storage.h"
#include "support/files.h"

namespace Mitosa::Net::Testing {

/// The connection: records what is sent and hands the test's packets to the hooks.
class FakeNetworkManager final : public INetworkManager {
public:
    struct Sent {
        /// The class name without namespaces.
        std::string Type;
        // Empty when the packet could not be encoded, so a comparison with an expected frame fails
        // rather than the send.
        std::vector<std::uint8_t> Frame;
    };

    // Grows with each send until a test clears it or calls TakeSentTypes, so a count taken later
    // covers all sends since then.
    std::vector<Sent> SentPackets;
    ServerConfig Server;
    int ScheduledCount = 0;
    int Disconnects = 0;

    void ServerConnect(const ServerConfig& server) override { Server = server; }
    // typeid on the reference gives the dynamic class, which is why the recorded name is that of
    // the concrete packet, such as "OutPing". The frame is encoded during the call, so the packet
    // need not outlive it. The result is true even when encoding yields nothing.
    bool SendPacket(const INetOutPacket& packet) override {
        SentPackets.push_back({ShortTypeName(boost::core::demangle(typeid(packet).name())),
                               EncodePacket(packet).value_or(std::vector<std::uint8_t>{})});
        return true;
    }
    // Only the count is kept: the packet is destroyed when the call returns and is never sent.
    void ScheduleOnConnect(std::unique_ptr<INetOutPacket> /*packet*/) override { ++ScheduledCount; }
    void SendScheduled() override {}
    // Ids only go up, so a handle removes its own hook and no later one, and disposing after the
    // hook is gone erases nothing. The handle's action captures this, so it must run while the
    // manager still exists.
    DisposableHandle AddPacketHook(PacketHookHandler handler) override {
        const int id = ++_lastHook;
        _hooks.emplace_back(id, std::move(handler));
        return MakeDisposable(
            [this, id] { std::erase_if(_hooks, [id](const auto& hook) { return hook.first == id; }); });
    }
    void Disconnect() override { ++Disconnects; }
    std::int64_t GetBytesReceived() const override { return 0; }
    const ServerConfig& ConnectedServer() const override { return Server; }

    std::size_t HookCount() const { return _hooks.size(); }
    /// Hands the packet to every hook, as the manager's drain does.
    void Deliver(const Packet& packet) {
        // The copy lets a hook add or remove hooks during delivery without invalidating the loop.
        // A hook added meanwhile starts with the next packet, while one removed meanwhile still
        // gets the current one.
        const auto hooks = _hooks;
        for (const auto& [id, hook] : hooks) hook(packet);
    }
    /// The names of the packets sent since the last call.
    std::vector<std::string> TakeSentTypes() {
        // Clears the whole list, so the encoded frames are lost with the names; read SentPackets
        // first when the bytes matter.
        std::vector<std::string> types;
        for (const Sent& sent : SentPackets) types.push_back(sent.Type);
        SentPackets.clear();
        return types;
    }

private:
    std::vector<std::pair<int, PacketHookHandler>> _hooks;
    int _lastHook = 0;
};

// Refuses every switch and reports no state as held, so nothing a processor asks of the state
// machine takes effect.
class FakeGameStates final : public Core::IGameStateModel {
public:
    Core::StateState CurrentState() const override { return {}; }
    bool IsHeldOrPending(Core::TypeToken /*state*/) const override { return false; }
    bool Back(Core::StateSwitchFlagsEnum /*flags*/) override { return false; }
    bool Set(Core::TypeToken /*state*/, Core::StateSwitchFlagsEnum /*flags*/) override { return false; }
    bool Reset(Core::TypeToken /*state*/, Core::StateSwitchFlagsEnum /*flags*/) override { return false; }
};

using FakeLocalStorage = Storage::Testing::SettingsOnlyStorage;

// The purchase calls drop their callbacks without running them. Only the synchronisation calls and
// the server's replies leave a trace.
class FakeInApp final : public Model::IInApp {
public:
    struct Reply {
        std::string TransactionId;
        std::string Sku;
        bool Success;
    };
    int Syncs = 0;
    std::vector<Reply> Replies;

    void BuyCoins(Model::CoinsShopTypeEnum /*type*/, Callback /*callback*/) override {}
    std::optional<std::string> GetCoinsPrice(Model::CoinsShopTypeEnum /*type*/) const override { return {}; }
    void BuyBoost(BoostTypeEnum /*type*/, Callback /*callback*/) override {}
    std::optional<std::string> GetBoostPrice(BoostTypeEnum /*type*/) const override { return {}; }
    void BuyUnlimitedSkins(Callback /*callback*/) override {}
    void Restore() override {}
    void SyncNonConsumable() override { ++Syncs; }
    void RegisterOnServerReply(const std::string& transactionId, const std::string& sku, bool success) override {
        Replies.push_back({transactionId, sku, success});
    }
};

/// Keeps the flows it is asked to play; the test lands them.
class FakeParticles final : public Model::IParticleManager {
public:
    std::vector<Model::ParticleEmitData> Flows;
    void RegisterSystem(Model::ParticleSystemData /*data*/) override {}
    void RegisterTarget(const std::string& /*key*/, Handle<SceneObject> /*target*/) override {}
    void UnregisterTarget(const std::string& /*key*/, Handle<SceneObject> /*target*/) override {}
    void Play(Model::ParticleEmitData data) override { Flows.push_back(std::move(data)); }
};

class FakeSocial final : public Model::ISocial, public Model::IAchievements {
public:
    // Empty at first, so every network counts as disabled until a test adds it here.
    std::vector<SocialTypeEnum> Enabled;
    // The same object plays both roles, so a score committed through the returned reference
    // arrives at CommitScore below.
    IAchievements& Achievements() override { return *this; }
    Model::IAccountController* GetController(SocialTypeEnum /*network*/) override { return nullptr; }
    bool IsSocialEnabled(SocialTypeEnum network) const override {
        return std::ranges::find(Enabled, network) != Enabled.end();
    }
    void CommitScore(int /*hiScore*/) override {}
};

/// Every model and service the processors are injected with, all owned here.
struct Models {
    Model::GameModel Game;
    Model::RoomModel Room;
    Model::ServerListModel ServerList;
    // Built from a member of ServerList, which must therefore stay declared above it: members are
    // initialised in declaration order.
    Model::RoomListModel Rooms{ServerList.ServerList};
    Model::AccountInfoModel Account;
    Model::NetworkModel Network;
    Model::FriendsModel Friends;
    Model::ClanModel Clan;
    Model::EmoticonModel Emoticons;
    Model::PlayerSkinsModel Skins;
    Model::BoostModel Boosts;
    Model::ShopModel Shop;
    Model::SocialAccountModel SocialAccounts;
    Model::UIResolutionHelper Resolution;
    // Takes Resolution in its constructor, so it has to follow it in the same way.
    Model::CoreEvents Events{Resolution};
    FakeGameStates States;
    FakeLocalStorage Storage;
    FakeInApp InApp;
    FakeParticles Particles;
    FakeSocial Social;
};

/// Offers the models to its children and holds the network node.
class NetworkRoot final : public Core::Node {
public:
    // Keeps only a reference and registers addresses inside it, so the models must outlive the
    // root.
    explicit NetworkRoot(Models& models) : _models(models) {}
    // Not an owner: the tree holds the node. Null until OnConstruct has run.
    NetworkNode* Network = nullptr;

protected:
    void OnConstruct() override {
        Models& m = _models;
        RegisterInChildren(&m.Game);
        RegisterInChildren(&m.Room);
        RegisterInChildren(&m.ServerList);
        RegisterInChildren(&m.Rooms);
        RegisterInChildren(&m.Account);
        RegisterInChildren(&m.Network);
        RegisterInChildren(&m.Friends);
        RegisterInChildren(&m.Clan);
        RegisterInChildren(&m.Emoticons);
        RegisterInChildren(&m.Skins);
        RegisterInChildren(&m.Boosts);
        RegisterInChildren(&m.Shop);
        RegisterInChildren(&m.SocialAccounts);
        RegisterInChildren(&m.Events);
        // The interface is named because deduction from the pointer would give the class of the
        // double instead, and this service would then not be registered under its interface.
        RegisterInChildren<Core::IGameStateModel>(&m.States);
        RegisterInChildren<Storage::ILocalStorage>(&m.Storage);
        RegisterInChildren<Model::IInApp>(&m.InApp);
        RegisterInChildren<Model::IParticleManager>(&m.Particles);
        RegisterInChildren<Model::ISocial>(&m.Social);
        auto network = std::make_unique<NetworkNode>();
        // Taken before the move, which leaves the unique_ptr empty.
        Network = network.get();
        AddNode(std::move(network));
    }

private:
    Models& _models;
    REFLECT_INJECTABLE(NetworkRoot, (Core::Node), (), (), ())
};

// Prepares everything but the tree: a test first sets up models, storage or the fake server entry
// as it needs, then calls Launch, and from there feeds packets with Deliver and time with Wait.
class DispatchFixture : public testing::Test {
protected:
    static constexpr double kFrame = 0.1;

    DispatchFixture() {
        // The members, the engine among them, are already built when this body runs. The config
        // types, the asset files, the fake connection and the processors are all in place before
        // Launch creates the node that may need them.
        Model::RegisterGameConfigTypes(SceneTypes::Current());
        _assets.Write("GameConfigSingleton.xml", "<GameConfigSingleton/>");
        _assets.Write("Config/PlayerSkins/Default.xml",
                      R"(<PlayerSkinItem Name="Default" _skin="Default" _sprites="plain"/>)");
        _assets.Write("Config/PlayerSkins/Saw.xml", R"(<PlayerSkinItem Name="Saw" _skin="Saw" _sprites="saw0 saw1"/>)");
        _assets.Write("Config/MassSkins/Default.xml", R"(<MassSkinItem _skin="Default" _worldSprite="mass"/>)");
        _assets.Write("Config/MassSkins/Heart.xml", R"(<MassSkinItem _skin="Heart" _worldSprite="heart"/>)");
        Services::Provide<INetworkManager>(std::make_unique<FakeNetworkManager>());
        // The service registry owns the fake; this pointer only borrows it. The cast holds because
        // the object found is the one provided just above.
        _net = static_cast<FakeNetworkManager*>(Services::Find<INetworkManager>());
        RegisterPacketProcessors();
    }

    // The nodes go first, while the models they were given and the fake connection that their hook
    // handles refer to still exist. Doing it here keeps that order even if the members are
    // rearranged.
    ~DispatchFixture() override { _root.reset(); }

    /// Builds and starts the tree.
    void Launch() {
        // The start has to complete without a single frame being run. A failed ASSERT leaves only
        // this method, so the calling test would go on.
        _root = Core::MakeNode<NetworkRoot>(_models);
        Task<> start = Core::NodeTree::InitNodes(_root.get());
        ASSERT_TRUE(start.IsCompleted());
        start.Result();
    }

    // Unlike Launch, this runs one frame for the change to complete, so each call also costs 0.1
    // seconds of virtual time.
    void SetNodeActive(bool active) {
        Task<> change = Core::NodeTree::SetActiveAsync(_root->Network, active);
        _engine.Step(kFrame);
        ASSERT_TRUE(change.IsCompleted());
        change.Result();
    }

    void Deliver(const Packet& packet) { _net->Deliver(packet); }
    // Changes only the state that the node observes; the fake's ServerConnect is not called, so
    // its Server keeps what the test put there.
    void Connect() { _models.Network.SocketState.SetValue(NetState::Connected); }
    // Adding 0.5 rounds to the nearest whole number of frames. 0.3 / 0.1 comes out slightly below
    // 3 in binary, so plain truncation would run two frames instead of three.
    void Wait(double seconds) { _engine.Step(kFrame, static_cast<int>(seconds / kFrame + 0.5)); }

    ::Mitosa::Testing::TempFolder _assets;
    // Reads the path of _assets, which must be declared before it. The virtual clock moves only
    // when Step is called, which makes the timing tests repeatable.
    Engine _engine{EngineOptions{.VirtualClock = true, .AssetsRoot = _assets.Path()}};
    Models _models;
    FakeNetworkManager* _net = nullptr;
    // Declared after the models and the engine, both of which the tree uses while it lives.
    Core::NodeOwner<NetworkRoot> _root;
};

}  // namespace Mitosa::Net::Testing
