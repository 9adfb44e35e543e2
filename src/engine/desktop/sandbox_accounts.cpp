/*
 * Answers the VK, games, Facebook and update interfaces from one `SandboxSettings`, which the four
 * classes hold by reference, so a value changed between calls shows in the next answer that reads
 * it. `UseSandboxServices` creates the four and hands them over. They differ in when a callback
 * runs: the VK bridge starts a thread for each answer, the games and Facebook classes call back
 * before the method returns, and the update service posts to the frame scheduler. The games and
 * Facebook classes also keep a signed-in flag, which decides whether they give out a token.
 */
#include "engine/desktop/sandbox_accounts.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/frame_scheduler.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/sdk/facebook_sdk.h"
#include "engine/sdk/play_games.h"
#include "engine/sdk/vk_bridge.h"

namespace Mitosa {
namespace {

// Two random numbers, padded to eight hex digits each, follow the network's name: "vk" gives
// "sandbox-vk-" and 16 digits.
std::string MakeToken(std::string_view network) {
    std::random_device random;
    return fmt::format("sandbox-{}-{:08x}{:08x}", network, random(), random());
}

std::string FullName(const SandboxIdentity& identity) {
    return identity.FirstName + " " + identity.LastName;
}

/// Answers each request from a thread of its own, as the phone's bridge does; the threads end with it.
class SandboxVkBridge final : public IVkBridge {
public:
    // The token is made once here and stays the same through later log-ins, while the settings are
    // read anew at each call.
    explicit SandboxVkBridge(SandboxSettings& settings) : _settings(settings), _token(MakeToken("vk")) {}
    ~SandboxVkBridge() override {
        // A `std::thread` destroyed while joinable ends the program, so each is joined first. The
        // destructor therefore waits until all handlers have returned, and a handler must not wait
        // for the thread that destroys the bridge.
        for (std::thread& thread : _threads) thread.join();
    }

    void Login(std::string /*scopesJson*/, ResultHandler onResult) override {
        Json answer = {{"result", true}};
        try {
            // The id goes out as a number, "100001" as 100001. `std::stoi` throws when the text
            // does not start with a number or the number does not fit an `int`; the log-in then
            // answers with a false result instead of a user.
            answer["data"] = {{"userId", std::stoi(_settings.Vk.UserId)}, {"accessToken", _token}};
        } catch (const std::exception&) {
            answer["result"] = false;
        }
        Log::Info("Sandbox: the VK log-in answers with the test user {}", _settings.Vk.UserId);
        Answer(DumpJson(answer), std::move(onResult));
    }

    void Logout() override { Log::Info("Sandbox: logged out of VK"); }

    // The ids asked for are ignored: the answer is a list with the one configured user, whether or
    // not a log-in came before.
    void RequestUsers(std::string /*userIdsJson*/, ResultHandler onResult) override {
        const Json user = {{"firstName", _settings.Vk.FirstName}, {"lastName", _settings.Vk.LastName}};
        Answer(DumpJson(Json{{"result", true}, {"data", {{"users", Json::array({user})}}}}), std::move(onResult));
    }

private:
    // The text and the handler move into the thread, since the caller's copies may be gone when it
    // runs. The handler runs outside the caller's thread and has to hand over anything that
    // belongs to the frame loop.
    void Answer(std::string json, ResultHandler onResult) {
        _threads.emplace_back([json = std::move(json), onResult = std::move(onResult)] { onResult(json); });
    }

    SandboxSettings& _settings;
    std::string _token;
    std::vector<std::thread> _threads;
};

/// Signs in at once and keeps each leaderboard's best score in memory.
class SandboxPlayGames final : public IPlayGames {
public:
    explicit SandboxPlayGames(SandboxSettings& settings) : _settings(settings), _token(MakeToken("gp")) {}

    int CheckServicesAvailability() override { return kServicesAvailable; }
    bool IsAuthenticated() const override { return _authenticated; }
    void Authenticate(std::function<void(bool, std::string)> done) override {
        // The flag is set before the callback, so that `done` can already read the token, the id
        // and the name.
        _authenticated = true;
        Log::Info("Sandbox: signed in to the games service as the test user {}", _settings.PlayGames.UserId);
        done(true, {});
    }
    void SignOut() override {
        _authenticated = false;
        Log::Info("Sandbox: signed out of the games service");
    }
    std::string IdToken() const override { return _authenticated ? _token : std::string(); }
    std::string UserId() const override { return _authenticated ? _settings.PlayGames.UserId : std::string(); }
    std::string DisplayName() const override { return _authenticated ? FullName(_settings.PlayGames) : std::string(); }

    void ReportScore(std::int64_t score, std::string leaderboardId, std::function<void(bool)> done) override {
        // A leaderboard seen for the first time starts at 0; scores of 50 and then 30 leave 50.
        // Signing out does not clear the scores.
        std::int64_t& best = _best[leaderboardId];
        best = std::max(best, score);
        Log::Info("Sandbox: score {} posted to the leaderboard {}", score, leaderboardId);
        if (done) done(true);
    }
    void ReportProgress(std::string achievementId, double percent, std::function<void(bool)> done) override {
        Log::Info("Sandbox: achievement {} at {}%", achievementId, percent);
        if (done) done(true);
    }
    void ShowLeaderboard(std::string leaderboardId) override {
        // A lookup with `[]` would add the leaderboard with a score of 0, and the next call would
        // show that as a result.
        const auto found = _best.find(leaderboardId);
        if (found == _best.end()) {
            Log::Info("Sandbox: the leaderboard {} has no scores yet", leaderboardId);
            return;
        }
        Log::Info("Sandbox: the leaderboard {}\n  1. {}  {}", leaderboardId, FullName(_settings.PlayGames),
                  found->second);
    }

private:
    SandboxSettings& _settings;
    std::string _token;
    bool _authenticated = false;
    std::map<std::string, std::int64_t> _best;
};

// Calls back inside the method that was called, so a caller must be ready for the answer before
// that method returns.
class SandboxFacebook final : public IFacebookSdk {
public:
    explicit SandboxFacebook(SandboxSettings& settings) : _settings(settings), _token(MakeToken("fb")) {}

    void Init(std::function<void()> done) override { done(); }
    void LogInWithReadPermissions(std::vector<std::string> /*permissions*/,
                                  std::function<void(LoginResult)> done) override {
        // Set before `done` runs, so that the callback finds the access token.
        _loggedIn = true;
        Log::Info("Sandbox: logged in to Facebook as the test user {}", _settings.Facebook.UserId);
        done({});
    }
    bool IsLoggedIn() const override { return _loggedIn; }
    std::optional<AccessToken> CurrentAccessToken() const override {
        if (!_loggedIn) return std::nullopt;
        return AccessToken{_settings.Facebook.UserId, _token};
    }
    // The query is not looked at: the configured names come back whatever was asked, and without a
    // check of the log-in.
    void GraphGet(std::string /*query*/, std::function<void(GraphResult)> done) override {
        done({{},
              std::map<std::string, std::string>{{"first_name", _settings.Facebook.FirstName},
                                                 {"last_name", _settings.Facebook.LastName}}});
    }
    void LogOut() override {
        _loggedIn = false;
        Log::Info("Sandbox: logged out of Facebook");
    }

private:
    SandboxSettings& _settings;
    std::string _token;
    bool _loggedIn = false;
};

/// Has the configured update; its download ends in the next frame as configured.
class SandboxAppUpdates final : public IAppUpdateService {
public:
    explicit SandboxAppUpdates(SandboxSettings& settings) : _settings(settings) {}

    void RequestUpdateInfo(std::function<void(AppUpdateInfo)> done) override {
        AppUpdateInfo info;
        // A version code of 0 or less means no update; 7, for example, is reported as available
        // with version 7.
        info.Availability = _settings.OfferedVersionCode > 0 ? UpdateAvailability::UpdateAvailable
                                                             : UpdateAvailability::UpdateNotAvailable;
        info.AvailableVersionCode = _settings.OfferedVersionCode;
        Log::Info("Sandbox: the update service reports {} (version {})", EnumName(info.Availability),
                  info.AvailableVersionCode);
        // The answer is captured by value, so a change of the settings before it is delivered does
        // not alter it.
        FrameScheduler::Current().Post([done = std::move(done), info] { done(info); });
    }
    void StartFlexibleUpdate(const AppUpdateInfo& info, std::function<void(UpdateOutcome)> done) override {
        // The outcome is read when the download starts; a test has to set it before this call, not
        // while the answer waits.
        const UpdateOutcome outcome = _settings.DownloadOutcome;
        Log::Info("Sandbox: downloading version {}, which will end as {}", info.AvailableVersionCode,
                  EnumName(outcome));
        FrameScheduler::Current().Post([done = std::move(done), outcome] { done(outcome); });
    }
    void CompleteUpdate() override { Log::Info("Sandbox: the update would install now and restart the game"); }

private:
    SandboxSettings& _settings;
};

}  // namespace

SandboxSettings& UseSandboxServices() {
    // The settings belong to the engine's services. All four doubles keep a reference to this one
    // object, so it has to outlive them.
    SandboxSettings& settings = Services::Get<SandboxSettings>();
    VkBridge::Use(std::make_unique<SandboxVkBridge>(settings));
    PlayGames::Use(std::make_unique<SandboxPlayGames>(settings));
    FacebookSdk::Use(std::make_unique<SandboxFacebook>(settings));
    AppUpdateService::Use(std::make_unique<SandboxAppUpdates>(settings));
    Log::Info("Sandbox: the social log-ins, the games service and the update service are test doubles");
    return settings;
}

}  // namespace Mitosa
