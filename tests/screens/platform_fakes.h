// The whole client with its real screens, and in place of the store, the videos, the social log-ins and the game
// connection, doubles that the test answers by hand: each keeps the call that waits for its answer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "engine/base/services.h"
#include "model/facades/ads.h"
#include "model/facades/in_app.h"
#include "model/facades/social.h"
#include "net/manager/network_manager_api.h"
#include "screens_fixture.h"

namespace Mitosa::Screens::Testing {

/// A store whose every purchase waits for the test's `Answer`.
class FakeInApp final : public Model::IInApp {
public:
    struct Purchase {
        std::string Product;
        Callback Answer;
    };

    std::vector<Purchase> Purchases;
    std::map<Model::CoinsShopTypeEnum, std::string> CoinPrices;
    std::map<Net::BoostTypeEnum, std::string> BoostPrices;
    int Restores = 0;

    /// Answers the oldest purchase still waiting.
    void Answer(Model::PurchaseResult result) {
        ASSERT_FALSE(Purchases.empty());
        Purchase purchase = std::move(Purchases.front());
        Purchases.erase(Purchases.begin());
        purchase.Answer(result);
    }

    void BuyCoins(Model::CoinsShopTypeEnum type, Callback callback) override {
        Purchases.push_back({"coins " + EnumName(type), std::move(callback)});
    }
    std::optional<std::string> GetCoinsPrice(Model::CoinsShopTypeEnum type) const override {
        const auto found = CoinPrices.find(type);
        return found == CoinPrices.end() ? std::nullopt : std::optional(found->second);
    }
    void BuyBoost(Net::BoostTypeEnum type, Callback callback) override {
        Purchases.push_back({"boost " + EnumName(type), std::move(callback)});
    }
    std::optional<std::string> GetBoostPrice(Net::BoostTypeEnum type) const override {
        const auto found = BoostPrices.find(type);
        return found == BoostPrices.end() ? std::nullopt : std::optional(found->second);
    }
    void BuyUnlimitedSkins(Callback callback) override { Purchases.push_back({"skins", std::move(callback)}); }
    void Restore() override { ++Restores; }
    void SyncNonConsumable() override {}
    void RegisterOnServerReply(const std::string&, const std::string&, bool) override {}
};

/// One video, shown when `Ready`; the viewing waits for the test's `Finish`.
class FakeAds final : public Model::IAds {
public:
    bool Ready = false;
    std::vector<Callback> Showing;

    void Finish(bool watched) {
        ASSERT_FALSE(Showing.empty());
        Callback viewer = std::move(Showing.front());
        Showing.erase(Showing.begin());
        viewer(watched);
    }

    bool Available() const override { return Ready; }
    void ShowAds(Callback callback) override { Showing.push_back(std::move(callback)); }
};

/// One network's log-in; each log-in waits for the test's `LogIn`.
class FakeAccount final : public Model::IAccountController {
public:
    std::vector<AuthorizeCallback> Waiting;
    int SignOuts = 0;

    void LogIn(bool success) {
        ASSERT_FALSE(Waiting.empty());
        AuthorizeCallback callback = std::move(Waiting.front());
        Waiting.erase(Waiting.begin());
        if (success) {
            callback(true, Model::LinkedUserInfo("u-17", "Ada Cell", "token-secret"));
        } else {
            callback(false, std::nullopt);
        }
    }

    void SignOut() override { ++SignOuts; }
    bool IsLinked() const override { return false; }
    bool IsPlatformEnabled() const override { return true; }
    std::string GetUserName() const override { return {}; }
    std::string GetUserId() const override { return {}; }
    void Authorize(AuthorizeCallback callback) override { Waiting.push_back(std::move(callback)); }
};

/// VK and Google Play can be linked; Facebook has no controller.
class FakeSocial final : public Model::ISocial, public Model::IAchievements {
public:
    FakeAccount Vk;
    FakeAccount GooglePlay;

    IAchievements& Achievements() override { return *this; }
    Model::IAccountController* GetController(Net::SocialTypeEnum network) override {
        if (network == Net::SocialTypeEnum::VK) return &Vk;
        if (network == Net::SocialTypeEnum::GooglePlay) return &GooglePlay;
        return nullptr;
    }
    bool IsSocialEnabled(Net::SocialTypeEnum network) const override {
        return network == Net::SocialTypeEnum::VK || network == Net::SocialTypeEnum::GooglePlay;
    }
    void CommitScore(int) override {}
};

/// Keeps the leading bytes and numbers that each packet writes ("4 8 0 1": link-account, dry run, VK), never
/// its texts: enough to tell the requests apart without reading tokens.
class PacketFields final : public Net::NetOutputStream {
public:
    std::vector<std::int64_t> Fields;

    void WriteC(std::uint8_t value) override { Fields.push_back(value); }
    void WriteD(std::int32_t value) override { Fields.push_back(value); }
    void WriteH(std::int16_t value) override { Fields.push_back(value); }
    void WriteQ(std::int64_t value) override { Fields.push_back(value); }
    void WriteUTF8(std::string_view) override {}
    void writeB(std::span<const std::uint8_t>) override {}
    void WriteASCII(std::string_view) override {}
    void WriteBool(bool value) override { Fields.push_back(value ? 1 : 0); }
    void WriteVec2(Vector2) override {}
    void WriteColor(Color32) override {}
    void WriteVec3(Vector3) override {}
    void WriteF(float) override {}
    void Refuse(std::string_view) override {}
};

/// The game connection as the screens see it: what was sent, what waits for the next room, and disconnects.
class RecordingNetwork final : public Net::INetworkManager {
public:
    std::vector<std::vector<std::int64_t>> Sent;
    std::vector<std::vector<std::int64_t>> Scheduled;
    int Disconnects = 0;
    /// A send that fails, as on a closed socket.
    bool Refuse = false;

    static std::vector<std::int64_t> Fields(const Net::INetOutPacket& packet) {
        PacketFields fields;
        packet.Write(fields);
        return fields.Fields;
    }

    void ServerConnect(const Net::ServerConfig&) override {}
    bool SendPacket(const Net::INetOutPacket& packet) override {
        if (Refuse) return false;
        Sent.push_back(Fields(packet));
        return true;
    }
    void ScheduleOnConnect(std::unique_ptr<Net::INetOutPacket> packet) override {
        Scheduled.push_back(Fields(*packet));
    }
    void SendScheduled() override {}
    DisposableHandle AddPacketHook(Net::PacketHookHandler) override { return {}; }
    void Disconnect() override { ++Disconnects; }
    std::int64_t GetBytesReceived() const override { return 0; }
    const Net::ServerConfig& ConnectedServer() const override { return _server; }

private:
    Net::ServerConfig _server;
};

class PlatformScreensTest : public ScreensTest {
protected:
    ~PlatformScreensTest() override { _toasts.Dispose(); }

    /// The quiet disconnected menu, with the doubles in place of the platform services and the connection.
    void LaunchWithFakes() {
        Launch(false);
        _app->BeforeTree = [this](App::RootNode& root) {
            root.GetContainer()->Register<Model::IInApp>(&Store);
            root.GetContainer()->Register<Model::IAds>(&Ads);
            root.GetContainer()->Register<Model::ISocial>(&Social);
        };
        ASSERT_TRUE(FramesUntil([&] { return States().CurrentState().Is<App::DisconnectedState>(); }));
        Frames(static_cast<int>(Net::ServerConnectorNode::kDisconnectedDelay / kFrame) + 10);
        ASSERT_TRUE(FramesUntil([&] { return States().CurrentState().IsReady; }));
        _toasts =
            Shared<Model::CoreEvents>().GodVoice.Subscribe([this](const std::string& text) { Toasts.push_back(text); });
        auto network = std::make_unique<RecordingNetwork>();
        Network = network.get();
        Services::Provide<Net::INetworkManager>(std::move(network));
    }

    /// Opens a state and waits until `Controller`'s screen is open.
    template <class State, class Controller>
    void Open() {
        ASSERT_TRUE(States().Set<State>());
        ASSERT_TRUE(FramesUntil(
            [&] { return States().CurrentState().IsReady && Screen<Controller>().State() == UIStateEnum::Opened; }));
    }

    FakeInApp Store;
    FakeAds Ads;
    FakeSocial Social;
    RecordingNetwork* Network = nullptr;

private:
    DisposableHandle _toasts;
};

}  // namespace Mitosa::Screens::Testing
