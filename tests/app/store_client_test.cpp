// The whole client with the sandbox services against the local server in the same process: a boost bought with
// coins that the next battle feels, and coin packs bought in the sandbox store online, offline and refused.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "app/states/battle_states.h"
#include "app/states/menu_states.h"
#include "client_fixture.h"
#include "devserver/dev_server.h"
#include "engine/desktop/sandbox_services.h"
#include "model/account/account_info_model.h"
#include "model/account/boost_model.h"
#include "model/facades/in_app.h"
#include "model/room/room_model.h"
#include "net/manager/network_manager_api.h"
#include "protocol/packets/out/room_requests.h"
#include "protocol/packets/out/shop_requests.h"

namespace Mitosa::App::Testing {
namespace {

using namespace std::chrono_literals;
using ::Mitosa::Testing::AllowLog;
using ::Mitosa::Testing::ExpectLog;
using Model::PurchaseResult;

// Coins a new account starts with. The tests reckon from it: 1000 less the boost's 300 leaves 700,
// and 1000 with the small pack's 500 makes 1500.
constexpr std::int32_t kCoins = 1000;
constexpr float kStartMass = 20.0f;
constexpr std::int32_t kSmallPackCoins = 500;

class StoreClientTest : public ClientFixture {
protected:
    // Registers the sandbox services before a test launches the client, and allows their log
    // lines, which would otherwise have to be expected one by one.
    StoreClientTest() {
        ProvideSandboxServices(Services::Get<DataFolder>());
        AllowLog("Sandbox");
    }

    // Stops the client before the server it talks to. Left to the language, the server would go
    // first, as a member of this class is destroyed before the base's engine. The purchase
    // callbacks also write to a member here, so the engine must end while it exists.
    ~StoreClientTest() override {
        _engine.reset();
        _server.reset();
    }

    // Fixes bots, coins and start mass for every test, overwriting the caller's values; ports and
    // receipt refusal pass through untouched.
    void StartServer(DevServer::ServerOptions options = {}) {
        options.Bots = 0;
        options.Coins = kCoins;
        options.StartMass = kStartMass;
        _server = std::make_unique<DevServer::DevServer>(options);
        _server->Start();
    }

    // Reads the ports from the running server, so it must be called before the server is reset. A
    // server started with them is found again by a client that knows the old address.
    DevServer::ServerOptions SamePorts() const {
        return {.HttpPort = _server->HttpPort(),
                .GamePort = _server->GamePort(),
                .WebSocketPort = _server->WebSocketPort()};
    }

    // Steps the game until the condition holds, for at most thirty seconds of real time. The limit
    // is on the wall clock because the server does not run on the game's steps. The condition is
    // tested after a step, so at least one is made.
    template <class Done>
    bool RunUntil(Done done, double step = kFrame) {
        const auto end = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < end) {
            _engine->Step(step);
            if (done()) return true;
            std::this_thread::yield();
        }
        return false;
    }

    // Waits for both the connection and the menu state, since one may come before the other.
    bool RunUntilOnline() {
        return RunUntil([&] { return Room().IsConnected() && States().CurrentState().Is<MainMenuState>(); });
    }

    // Also waits for a price of the small pack, so that a test can buy as soon as this returns.
    void LaunchOnline() {
        Launch(true, _server->ServerListUrl());
        ASSERT_TRUE(RunUntilOnline());
        ASSERT_TRUE(RunUntil([&] { return InApp().GetCoinsPrice(Model::CoinsShopTypeEnum::SmallPack).has_value(); }));
    }

    // This and the helpers below look their object up at each call. After the engine is rebuilt
    // they reach the new client, while a reference kept from before would dangle.
    Net::INetworkManager& Network() { return *Services::Find<Net::INetworkManager>(); }
    Model::RoomModel& Room() { return *Root().RoomModel; }
    Model::IInApp& InApp() { return *Root().Resolve<Model::IInApp>(); }
    std::int32_t Coins() { return Root().AccountInfoModel->Coins.Value(); }

    std::unique_ptr<DevServer::DevServer> _server;
    // Empty until the store answers, which tells a purchase still waiting from one that failed.
    std::optional<PurchaseResult> _answer;
};

TEST_F(StoreClientTest, ABoostBoughtWithCoinsMakesTheNextBattleStartHeavier) {
    StartServer();
    LaunchOnline();
    Network().SendPacket(Net::RequestBuy(Net::BoostTypeEnum::ExtraMass));
    const auto& boosts = Root().Boosts->Boosts;
    ASSERT_TRUE(RunUntil([&] { return boosts.At(Net::BoostTypeEnum::ExtraMass).IsAvailable(); }));
    EXPECT_EQ(Coins(), kCoins - 300);
    // Buying one boost must not make the other one available.
    EXPECT_FALSE(boosts.At(Net::BoostTypeEnum::Union).IsAvailable());

    Network().SendPacket(Net::RequestPlay("Heavy", Net::PlayerSkinEnum::Default, 0, Color32{91, 227, 125, 255}));
    ASSERT_TRUE(RunUntil([&] { return Room().Actor.CellCount() > 0; }));
    // Twice the start mass, and perhaps a bite of food since.
    EXPECT_GE(Room().Actor.Parts().front()->Mass().Value(), static_cast<std::int32_t>(kStartMass * 2));
    // The upper bound separates the boost from growth: with a start mass of 20 the cell must weigh
    // at least 40 and less than 60.
    EXPECT_LT(Room().Actor.Parts().front()->Mass().Value(), static_cast<std::int32_t>(kStartMass * 3));
}

TEST_F(StoreClientTest, ACoinPackBoughtOnlineIsGrantedConfirmedAndPaidFor) {
    StartServer();
    LaunchOnline();
    // Expected before the purchase begins, since both lines are logged while it runs.
    ExpectLog("Sending purchase sync SKU: smallIcons");
    ExpectLog("Sandbox analytics: revenue smallIcons x1");
    InApp().BuyCoins(Model::CoinsShopTypeEnum::SmallPack, [this](PurchaseResult result) { _answer = result; });
    ASSERT_TRUE(RunUntil([&] { return _answer.has_value(); }));
    EXPECT_EQ(*_answer, PurchaseResult::Success);
    // The answer and the new balance arrive separately, so the coins get their own wait.
    ASSERT_TRUE(RunUntil([&] { return Coins() == kCoins + kSmallPackCoins; }));
    EXPECT_EQ(::Mitosa::Testing::CountLogged("sandbox-token"), 0) << "a receipt reached the log";
}

TEST_F(StoreClientTest, ACoinPackBoughtOfflineWaitsForTheServerAndIsGrantedWhenItComesBack) {
    AllowLog("NetworkSocket::SocketError() disconnect reason");
    AllowLog("The server list could not be fetched");
    AllowLog("Server closed connection");
    StartServer();
    LaunchOnline();
    const DevServer::ServerOptions samePorts = SamePorts();
    _server.reset();
    // The client must have noticed the loss before the purchase starts, or it would try to send
    // the receipt instead of scheduling it.
    ASSERT_TRUE(RunUntil([&] { return !Room().IsConnected(); }));

    ExpectLog("Scheduling purchase sync SKU: smallIcons");
    InApp().BuyCoins(Model::CoinsShopTypeEnum::SmallPack, [this](PurchaseResult result) { _answer = result; });
    // The block lapses long before the server is back; the purchase keeps waiting.
    _engine->Step(1.0, 12);
    // After twelve steps of one second each there is neither a success nor a failure: a purchase
    // without a server stays open.
    EXPECT_FALSE(_answer.has_value());

    StartServer(samePorts);
    ASSERT_TRUE(RunUntil([&] { return _answer.has_value(); }));
    EXPECT_EQ(*_answer, PurchaseResult::Success);
    // The restarted server hands out 1000 coins again, so 1500 means the pack was granted exactly
    // once.
    ASSERT_TRUE(RunUntil([&] { return Coins() == kCoins + kSmallPackCoins; }));
}

TEST_F(StoreClientTest, APurchaseLeftOpenWhenTheGameQuitIsGrantedAfterTheNextLogIn) {
    AllowLog("NetworkSocket::SocketError() disconnect reason");
    AllowLog("The server list could not be fetched");
    AllowLog("Server closed connection");
    StartServer();
    LaunchOnline();
    const DevServer::ServerOptions samePorts = SamePorts();
    _server.reset();
    ASSERT_TRUE(RunUntil([&] { return !Room().IsConnected(); }));
    ExpectLog("Scheduling purchase sync SKU: smallIcons");
    InApp().BuyCoins(Model::CoinsShopTypeEnum::SmallPack, [this](PurchaseResult result) { _answer = result; });
    // A few frames for the purchase to get under way at the store before the engine is destroyed.
    Frames(5);

    // The game quits with the purchase open at the store, and starts again once the server is back.
    _engine.reset();
    StartEngine();
    // Repeats for the new engine what the constructor did for the first one.
    ProvideSandboxServices(Services::Get<DataFolder>());
    StartServer(samePorts);
    ExpectLog("Sync NonConsumable: smallIcons");
    LaunchOnline();
    ASSERT_TRUE(RunUntil([&] { return Coins() == kCoins + kSmallPackCoins; }));
    // The coins came through the sync after log in, not through the callback, so the grant must
    // not depend on anyone waiting for an answer.
    EXPECT_FALSE(_answer.has_value()) << "the quit game's callback is gone";
}

TEST_F(StoreClientTest, ACoinPackTheServerRefusesFailsAndGivesNothing) {
    ExpectLog("Server discard our purchase with status: 1");
    StartServer({.RefuseReceipts = true});
    LaunchOnline();
    InApp().BuyCoins(Model::CoinsShopTypeEnum::MediumPack, [this](PurchaseResult result) { _answer = result; });
    ASSERT_TRUE(RunUntil([&] { return _answer.has_value(); }));
    EXPECT_EQ(*_answer, PurchaseResult::Fail);
    // More frames after the refusal, so that coins granted late would still show in the balance.
    _engine->Step(kFrame, 10);
    EXPECT_EQ(Coins(), kCoins);
}

}  // namespace
}  // namespace Mitosa::App::Testing
