/*
 * Signs in to Google Play Games and keeps the resulting user. `LogIn` first checks that the
 * services are available, then either takes a user who is already authenticated or asks for a
 * sign-in; both ways end in `Authenticated`. A failed sign-in sets `_signInFailed`, which stops
 * later log-ins before they reach the platform.
 */
#include "services/social/gp_node.h"

#include <stdexcept>
#include <utility>

#include "engine/base/log.h"
#include "engine/sdk/play_games.h"

namespace Mitosa::Platform {
namespace {

/// What the check counts as its answer when it could not ask.
constexpr int kCheckFailed = -1;

}  // namespace

bool GpNode::IsPlatformEnabled() const {
    return PlayGames::Find() != nullptr;
}

bool GpNode::IsGooglePlayServicesAvailable() {
    // A missing service or a throwing check leaves -1 here, which must differ from
    // `kServicesAvailable` to count as a failure.
    int value = kCheckFailed;
    if (IPlayGames* games = PlayGames::Find()) {
        try {
            value = games->CheckServicesAvailability();
        } catch (...) {
            Log::Exception();
            value = kCheckFailed;
        }
    }
    if (value == IPlayGames::kServicesAvailable) return true;
    Log::Exception(std::make_exception_ptr(
        std::runtime_error("GooglePlayGames check failed with value == " + std::to_string(value))));
    return false;
}

void GpNode::LogIn(AuthorizeCallback callback) {
    if (_signInFailed || !IsGooglePlayServicesAvailable()) {
        callback(false, std::nullopt);
        return;
    }
    // Only a games service that was found can report itself available, so the pointer is not null
    // here.
    IPlayGames& games = *PlayGames::Find();
    if (games.IsAuthenticated()) {
        Authenticated(callback);
        return;
    }
    games.Authenticate([alive = Alive(), this, callback](bool success, const std::string& error) {
        if (alive.expired()) return;
        Log::Info("GP.Auth() response: '{}''", success ? "True" : "False");
        // `success` alone decides this: a success that leaves the platform unauthenticated still
        // answers false, yet a later log-in may try again.
        _signInFailed = !success;
        IPlayGames* platform = PlayGames::Find();
        if (!success || !platform || !platform->IsAuthenticated()) {
            Log::Error("GooglePlayGames Connection failed: {}", error);
            callback(false, std::nullopt);
            return;
        }
        Log::Info("GooglePlayGames Authed!");
        Authenticated(callback);
    });
}

void GpNode::Authenticated(const AuthorizeCallback& callback) {
    const IPlayGames& games = *PlayGames::Find();
    Remember({games.UserId(), games.DisplayName(), games.IdToken()});
    callback(true, _userInfo);
}

void GpNode::SignOut() {
    Forget();
    if (IPlayGames* games = PlayGames::Find()) games->SignOut();
}

}  // namespace Mitosa::Platform
