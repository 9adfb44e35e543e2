// Linking a sandbox identity to the game account against the local server, with every outcome: added, already
// linked, merged either way and swapped; an account taken over is the one the client logs in as after a restart.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "client_fixture.h"
#include "devserver/dev_server.h"
#include "engine/desktop/sandbox_accounts.h"
#include "model/account/social_account_model.h"
#include "model/facades/social.h"
#include "model/room/room_model.h"
#include "net/manager/network_manager_api.h"
#include "protocol/packets/out/friend_requests.h"
#include "storage/local_storage.h"
#include "storage/settings_storage.h"

namespace Mitosa::App::Testing {
namespace {

using Action = Net::RequestLinkAccount::ActionType;
using Result = Net::LinkAccountResultPacket::ResultType;
using Net::SocialTypeEnum;

// Runs one local server for the whole test and one client at a time. Accounts live on the server
// and credentials in a folder per device, so switching devices, or starting one again, keeps both.
class AccountLinkTest : public ClientFixture {
protected:
    AccountLinkTest() {
        // Without bots, the devices of the test are the only players.
        _server = std::make_unique<DevServer::DevServer>(DevServer::ServerOptions{.Bots = 0});
        _server->Start();
        ::Mitosa::Testing::AllowLog("Sandbox: ");
        ::Mitosa::Testing::AllowLog("vk: ");
        // The client drops the connection itself to log in as the account it was handed.
        ::Mitosa::Testing::AllowLog("disconnect reason: Disconnect from server");
    }
    ~AccountLinkTest() override {
        // The client is destroyed while the server that it talks to still exists.
        _engine.reset();
        _server.reset();
    }

    /// A player on a device of its own: a client in a data folder of its own, online in the menu.
    void StartDevice(const std::string& device) {
        // The running client has to be gone before the next one starts. The same device name leads
        // to the same folder, which is how a test restarts a device with its stored settings.
        _engine.reset();
        const std::filesystem::path folder = _temp.Path() / device;
        std::filesystem::create_directories(folder);
        StartEngine(folder);
        // A fatal assertion in a helper returns only from that helper, so its failure has to be
        // checked here before the launch.
        ASSERT_FALSE(HasFatalFailure());
        _sandbox = &UseSandboxServices();
        Launch(true, _server->ServerListUrl());
        ASSERT_TRUE(Online());
    }

    bool Online() {
        // Runs frames until the room model reports a connection; false means that the wait ran
        // out.
        return FramesUntil([&] { return Root().RoomModel->IsConnected(); });
    }

    Model::SocialAccountModel& Accounts() { return *Root().Resolve<Model::SocialAccountModel>(); }
    bool Linked(SocialTypeEnum network) { return Accounts().Links.At(network).Linked; }
    // The key that this device logs in with. Comparing two of them tells whether two clients use
    // the same account.
    std::string Credential() {
        return Root().Resolve<Storage::ILocalStorage>()->Get<Storage::SettingsStorage>().GetAuthCredentials();
    }

    /// Logs in to the network as the sandbox's identity and sends one link request; the server's answer.
    std::optional<Net::LinkAccountResultPacket> Send(SocialTypeEnum network, Action action) {
        // Filled only by a successful login, so a refused one ends as a wait that runs out and an
        // empty result.
        std::optional<Model::LinkedUserInfo> user;
        Root().Resolve<Model::ISocial>()->GetController(network)->Authorize(
            [&](bool success, std::optional<Model::LinkedUserInfo> info) {
                if (success) user = std::move(info);
            });
        if (!FramesUntil([&] { return user.has_value(); })) return std::nullopt;
        EXPECT_FALSE(user->AccessToken.empty());
        std::optional<Net::LinkAccountResultPacket> answer;
        // Subscribed before the request goes out, so that the answer cannot slip by. The handler
        // writes into a local variable, hence the `Dispose` before the function returns.
        const DisposableHandle watch =
            Accounts().LinkResult.Subscribe([&](const Net::LinkAccountResultPacket& packet) { answer = packet; });
        Services::Find<Net::INetworkManager>()->SendPacket(
            Net::RequestLinkAccount::MakeRequest(network, action, user->UserId, user->AccessToken, user->UserFullName));
        const bool answered = FramesUntil([&] { return answer.has_value(); });
        watch.Dispose();
        if (!answered) return std::nullopt;
        return answer;
    }

    /// What the settings screen does with an answer that hands over another account.
    void TakeOver(const Net::LinkAccountResultPacket& answer) {
        // Only an answer with a new account carries a key worth storing.
        ASSERT_TRUE(answer.AccountChanged());
        // The new key is stored before the connection drops, because the login that follows reads
        // it.
        Root().Resolve<Storage::ILocalStorage>()->Get<Storage::SettingsStorage>().SetAuthCredentials(
            answer.NewAccountAccessKey);
        Services::Find<Net::INetworkManager>()->Disconnect();
        // The drop has to be seen first: `Online` alone would be satisfied at once by the old
        // connection.
        ASSERT_TRUE(FramesUntil([&] { return !Root().RoomModel->IsConnected(); }));
        ASSERT_TRUE(Online());
    }

    /// The one who linked VK first, and whose account the others meet.
    std::string MakeOwner() {
        StartDevice("owner");
        // A dry run only asks: nothing is linked by it, so the `ADD` below still has work to do.
        const auto dry = Send(SocialTypeEnum::VK, Action::DRY_RUN);
        EXPECT_TRUE(dry && dry->Result == Result::DRY_RESULT_NOT_EXISTS);
        const auto added = Send(SocialTypeEnum::VK, Action::ADD);
        EXPECT_TRUE(added && added->Result == Result::RESULT_LINKED && !added->AccountChanged());
        // The model's link state is waited for separately, as it need not change in the same frame
        // as the answer.
        EXPECT_TRUE(FramesUntil([&] { return Linked(SocialTypeEnum::VK); }));
        const auto again = Send(SocialTypeEnum::VK, Action::DRY_RUN);
        EXPECT_TRUE(again && again->Result == Result::RESULT_LINKED) << "already linked";
        return Credential();
    }

    std::unique_ptr<DevServer::DevServer> _server;
    SandboxSettings* _sandbox = nullptr;
};

// The guest gives up its own account. The owner's key has to replace the guest's, both in the
// running client and in what the device stores.
TEST_F(AccountLinkTest, AGuestThatTakesTheLinkedAccountLogsInAsItAgainAfterARestart) {
    const std::string owner = MakeOwner();
    StartDevice("guest");
    // A fresh folder means a fresh account; without this check the later equality with the owner
    // would prove nothing.
    ASSERT_NE(Credential(), owner);
    EXPECT_FALSE(Linked(SocialTypeEnum::VK));
    const auto dry = Send(SocialTypeEnum::VK, Action::DRY_RUN);
    ASSERT_TRUE(dry);
    EXPECT_EQ(dry->Result, Result::DRY_RESULT_EXISTS);
    // Accepts the account that already holds the link, so the answer must hand over its key, which
    // `TakeOver` requires.
    const auto remote = Send(SocialTypeEnum::VK, Action::ACCEPT_REMOTE);
    ASSERT_TRUE(remote);
    EXPECT_EQ(remote->Result, Result::RESULT_LINKED);
    TakeOver(*remote);
    EXPECT_TRUE(FramesUntil([&] { return Linked(SocialTypeEnum::VK); }));
    EXPECT_EQ(::Mitosa::Testing::CountLogged(owner), 0) << "no account key reaches the log";

    // The same device, started again, is the owner's account from the start.
    Frames(static_cast<int>(3.0 / kFrame));
    StartDevice("guest");
    EXPECT_EQ(Credential(), owner);
    EXPECT_TRUE(FramesUntil([&] { return Linked(SocialTypeEnum::VK); }));
    EXPECT_EQ(Accounts().Links.At(SocialTypeEnum::VK).FullName, "Vera Sandbox");
}

// The opposite choice: the link moves to the guest, whose key stays the same, so no new login is
// needed.
TEST_F(AccountLinkTest, AGuestThatKeepsItsOwnAccountTakesTheLinkOver) {
    MakeOwner();
    StartDevice("guest");
    const std::string guest = Credential();
    const auto dry = Send(SocialTypeEnum::VK, Action::DRY_RUN);
    ASSERT_TRUE(dry);
    EXPECT_EQ(dry->Result, Result::DRY_RESULT_EXISTS);
    const auto local = Send(SocialTypeEnum::VK, Action::ACCEPT_LOCAL);
    ASSERT_TRUE(local);
    EXPECT_EQ(local->Result, Result::RESULT_LINKED);
    EXPECT_FALSE(local->AccountChanged());
    EXPECT_TRUE(FramesUntil([&] { return Linked(SocialTypeEnum::VK); }));

    // Lets the client run on before it is destroyed and started again from the same folder.
    Frames(static_cast<int>(3.0 / kFrame));
    StartDevice("guest");
    EXPECT_EQ(Credential(), guest);
    EXPECT_TRUE(FramesUntil([&] { return Linked(SocialTypeEnum::VK); }));
}

// With a link of its own the account is no plain guest, and the same VK identity now yields
// `DRY_RESULT_SWAP` instead of `DRY_RESULT_EXISTS`.
TEST_F(AccountLinkTest, AnAccountWithALinkOfItsOwnSwapsToTheLinkedOneAndStaysThereAfterARestart) {
    const std::string owner = MakeOwner();
    StartDevice("other");
    const auto facebook = Send(SocialTypeEnum::FB, Action::ADD);
    ASSERT_TRUE(facebook);
    EXPECT_EQ(facebook->Result, Result::RESULT_LINKED);
    // The Facebook link has to be in place before the dry run, whose outcome depends on it.
    ASSERT_TRUE(FramesUntil([&] { return Linked(SocialTypeEnum::FB); }));

    const auto dry = Send(SocialTypeEnum::VK, Action::DRY_RUN);
    ASSERT_TRUE(dry);
    EXPECT_EQ(dry->Result, Result::DRY_RESULT_SWAP);
    const auto swap = Send(SocialTypeEnum::VK, Action::SWAP);
    ASSERT_TRUE(swap);
    // `TakeOver` asserts that the swap handed over another account.
    TakeOver(*swap);

    Frames(static_cast<int>(3.0 / kFrame));
    StartDevice("other");
    // After the restart the device still uses the owner's key, not the one it had when Facebook
    // was linked.
    EXPECT_EQ(Credential(), owner);
    EXPECT_TRUE(FramesUntil([&] { return Linked(SocialTypeEnum::VK); }));
}

}  // namespace
}  // namespace Mitosa::App::Testing
