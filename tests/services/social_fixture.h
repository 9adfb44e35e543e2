// The social node on a small tree, with fakes of the networks' SDKs that the tests answer by hand.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

#include "core/nodes/facade_node.h"
#include "core/nodes/node_tree.h"
#include "core/nodes/root_updater_node.h"
#include "engine/scene/engine.h"
#include "engine/sdk/facebook_sdk.h"
#include "engine/sdk/play_games.h"
#include "engine/sdk/vk_bridge.h"
#include "model/account/social_account_model.h"
#include "model/config/game_config.h"
#include "services/platform_config.h"
#include "services/social/social_node.h"
#include "storage/achievements_storage.h"
#include "storage/app_update_storage.h"
#include "storage/local_storage.h"

namespace Mitosa::Platform::Testing {

/// Records that are there at once.
class FakeLocalStorage final : public Core::FacadeNode<Storage::ILocalStorage>, public Storage::ILocalStorage {
public:
    Storage::AchievementsStorage Achievements;
    Storage::AppUpdateStorage Updates;

protected:
    // Offers the storage to the parent, where its sibling, the social node, can find it.
    void OnConstruct() override { RegisterInParent(this); }
    // Already complete, so initialising the tree does not wait for records to load and Start can
    // demand that it finishes at once.
    Task<> WhenInitialized() override { return CompletedTask(); }
    Storage::GlobalStorageBase* FindStorage(std::type_index type) override {
        if (type == typeid(Storage::AchievementsStorage)) return &Achievements;
        if (type == typeid(Storage::AppUpdateStorage)) return &Updates;
        // Just the two records above exist here; a request for another type gets null.
        return nullptr;
    }
    REFLECT_INJECTABLE(FakeLocalStorage, (Core::FacadeNode<Storage::ILocalStorage>, Storage::ILocalStorage), (), (), ())
};

/// Keeps each request's answer handler; the test answers, on the main thread or from another.
class FakeVkBridge final : public IVkBridge {
public:
    void Login(std::string scopesJson, ResultHandler onResult) override {
        Scopes.push_back(std::move(scopesJson));
        // Logins and user requests share this queue, so answers go out in the order of asking,
        // whatever the kind. After a login and then a user request, the first Answer belongs to
        // the login.
        Pending.push_back(std::move(onResult));
    }
    void Logout() override { ++Logouts; }
    void RequestUsers(std::string userIdsJson, ResultHandler onResult) override {
        UserIds.push_back(std::move(userIdsJson));
        Pending.push_back(std::move(onResult));
    }

    /// Answers the oldest request.
    void Answer(const std::string& json) {
        ASSERT_FALSE(Pending.empty());
        ResultHandler handler = std::move(Pending.front());
        // Taken out of the queue before it is called, because a handler may make its next request
        // from inside the answer and so add to Pending.
        Pending.erase(Pending.begin());
        handler(json);
    }
    void AnswerFromAnotherThread(const std::string& json) {
        ASSERT_FALSE(Pending.empty());
        ResultHandler handler = std::move(Pending.front());
        Pending.erase(Pending.begin());
        // Joined at once, so the references to the local handler and text stay valid and the
        // handler has returned by the next line. Work it passes on to the main thread still needs
        // a frame to run.
        std::thread([&handler, &json] { handler(json); }).join();
    }

    std::vector<std::string> Scopes;
    std::vector<std::string> UserIds;
    std::vector<ResultHandler> Pending;
    int Logouts = 0;
};

// Answers inside the call, unlike the VK fake, so a sign-in is over when Authenticate returns. By
// default everything succeeds; a test clears a flag before the call to get the failure.
class FakePlayGames final : public IPlayGames {
public:
    int CheckServicesAvailability() override { return Availability; }
    bool IsAuthenticated() const override { return Authenticated; }
    void Authenticate(std::function<void(bool, std::string)> done) override {
        ++Authentications;
        // Set before the handler runs, so that code asking IsAuthenticated from within it sees the
        // new state.
        Authenticated = SignInSucceeds;
        done(SignInSucceeds, SignInSucceeds ? "" : "no network");
    }
    void SignOut() override { Authenticated = false; }
    std::string IdToken() const override { return "gp-token"; }
    std::string UserId() const override { return "gp-7"; }
    std::string DisplayName() const override { return "Gala Player"; }
    void ReportScore(std::int64_t score, std::string leaderboardId, std::function<void(bool)> done) override {
        Scores.emplace_back(leaderboardId, score);
        done(true);
    }
    void ReportProgress(std::string achievementId, double /*percent*/, std::function<void(bool)> done) override {
        // Recorded even when the unlock is going to fail, so an attempt made again shows up as the
        // same id twice.
        Progress.push_back(achievementId);
        done(UnlocksSucceed);
    }
    void ShowLeaderboard(std::string leaderboardId) override { Shown.push_back(leaderboardId); }

    int Availability = kServicesAvailable;
    bool Authenticated = false;
    bool SignInSucceeds = true;
    bool UnlocksSucceed = true;
    int Authentications = 0;
    std::vector<std::pair<std::string, std::int64_t>> Scores;
    std::vector<std::string> Progress;
    std::vector<std::string> Shown;
};

// Completes its requests inside the call. A login ends in one of three ways, chosen by the fields
// below: success, an error text, or a cancel.
class FakeFacebook final : public IFacebookSdk {
public:
    void Init(std::function<void()> done) override {
        ++Inits;
        done();
    }
    void LogInWithReadPermissions(std::vector<std::string> permissions,
                                  std::function<void(LoginResult)> done) override {
        Permissions = permissions;
        // A cancel is the case with no error and no login: LoginError is empty, yet LoggedIn stays
        // false. Code that looks only at the error would take it for a success.
        LoggedIn = LoginError.empty() && !Cancels;
        done({LoginError});
    }
    bool IsLoggedIn() const override { return LoggedIn; }
    std::optional<AccessToken> CurrentAccessToken() const override {
        // The token follows the login state, so it is gone after LogOut as well as after a failed
        // or cancelled login.
        if (!LoggedIn) return std::nullopt;
        return AccessToken{"fb-9", "fb-token"};
    }
    void GraphGet(std::string query, std::function<void(GraphResult)> done) override {
        Queries.push_back(query);
        done(Graph);
    }
    void LogOut() override { LoggedIn = false; }

    std::string LoginError;
    bool Cancels = false;
    bool LoggedIn = false;
    int Inits = 0;
    std::vector<std::string> Permissions;
    std::vector<std::string> Queries;
    // The same reply is given to any query; a test replaces it before the call to try another one.
    GraphResult Graph{{}, std::map<std::string, std::string>{{"first_name", "Fedor"}, {"last_name", "Book"}}};
};

// Keeps raw pointers to its two child nodes for the tests. They are null until OnConstruct has
// run, and the nodes themselves belong to the tree.
class SocialRoot final : public Core::RootUpdaterNode {
public:
    Model::SocialAccountModel Accounts;
    FakeLocalStorage* Storage = nullptr;
    SocialNode* Social = nullptr;

protected:
    void OnConstruct() override {
        RegisterInChildren(&Accounts);
        auto storage = std::make_unique<FakeLocalStorage>();
        Storage = storage.get();
        AddNode(std::move(storage));
        auto social = std::make_unique<SocialNode>();
        Social = social.get();
        AddNode(std::move(social));
    }
    REFLECT_INJECTABLE(SocialRoot, (Core::RootUpdaterNode), (), (), ())
};

/// What an `Authorize` answered, once.
struct Answer {
    // Counts the calls, so a test can tell one answer from two and a refusal from no answer at
    // all, both of which leave Success false.
    int Calls = 0;
    bool Success = false;
    std::optional<Model::LinkedUserInfo> Info;

    Model::IAccountController::AuthorizeCallback Callback() {
        // Captures this object's address, so the Answer must stay where it is and alive until the
        // callback can no longer be called.
        return [this](bool success, std::optional<Model::LinkedUserInfo> info) {
            ++Calls;
            Success = success;
            Info = std::move(info);
        };
    }
};

class SocialFixture : public testing::Test {
protected:
    /// The SDKs are put in before the tree is made, as the program does.
    void Start(bool withSdks = true) {
        // Without the SDKs the three pointers stay null, so such a test must not touch Vk, Games
        // or Facebook.
        if (withSdks) {
            auto vk = std::make_unique<FakeVkBridge>();
            Vk = vk.get();
            VkBridge::Use(std::move(vk));
            auto games = std::make_unique<FakePlayGames>();
            Games = games.get();
            PlayGames::Use(std::move(games));
            auto facebook = std::make_unique<FakeFacebook>();
            Facebook = facebook.get();
            FacebookSdk::Use(std::move(facebook));
        }
        // Both sets of types go in before the nodes start, so they are known to whatever looks
        // them up during initialisation.
        Model::RegisterGameConfigTypes(SceneTypes::Current());
        RegisterServicesTypes(SceneTypes::Current());
        Task<> start = Core::NodeTree::InitNodes(_root.get());
        // A failed assertion leaves this function but not the test that called it.
        ASSERT_TRUE(start.IsCompleted());
    }

    Model::IAccountController& Controller(Net::SocialTypeEnum network) {
        // Needs Start to have run, and a network that has a controller, since the result is
        // dereferenced unchecked.
        return *_root->Social->GetController(network);
    }

    // Advances the virtual clock by sixtieths of a second: 60 frames make one second, with no real
    // waiting.
    void Frames(int count) { _engine.Step(1.0 / 60, count); }

    Engine _engine{EngineOptions{.VirtualClock = true}};
    Core::NodeOwner<SocialRoot> _root = Core::MakeNode<SocialRoot>();
    // Not owned: each SDK is handed over with Use in Start, and these pointers only let the test
    // reach it afterwards.
    FakeVkBridge* Vk = nullptr;
    FakePlayGames* Games = nullptr;
    FakeFacebook* Facebook = nullptr;
};

}  // namespace Mitosa::Platform::Testing
