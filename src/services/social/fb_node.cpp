/*
 * Logs a Facebook user in through a chain of SDK callbacks: start the SDK, ask for read
 * permissions, fetch the name, then `Remember` the user and answer. Work that arrives before the
 * SDK is up waits in `_afterInit`. Each callback checks `alive` before it touches the node, since
 * it may come after the node is gone; the log-in then ends without an answer.
 */
#include "services/social/fb_node.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/sdk/facebook_sdk.h"

namespace Mitosa::Platform {

bool FbNode::IsPlatformEnabled() const {
    return FacebookSdk::Find() != nullptr;
}

void FbNode::LogIn(AuthorizeCallback callback) {
    if (!FacebookSdk::Find()) {
        Log::Error("Facebook: the SDK is not available on this platform");
        callback(false, std::nullopt);
        return;
    }
    WhenInitialised([alive = Alive(), this, callback] {
        if (!alive.expired()) LogInWithReadPermissions(callback);
    });
}

// The first caller starts the SDK, callers that come while it is starting only join the queue, and
// later ones run `next` at once. The SDK must be present, which `LogIn` checks beforehand.
void FbNode::WhenInitialised(std::function<void()> next) {
    if (_fbInit == InitState::Done) {
        next();
        return;
    }
    _afterInit.push_back(std::move(next));
    if (_fbInit == InitState::Running) return;
    _fbInit = InitState::Running;
    FacebookSdk::Find()->Init([alive = Alive(), this] {
        if (alive.expired()) return;
        Log::Info("FB.Init() completed'");
        // Done is set before the queue runs, so a log-in started by one of the waiting functions
        // goes straight on instead of joining a queue that nothing would empty again.
        _fbInit = InitState::Done;
        // The queue is moved out first, so the loop walks a list of its own that stays valid even
        // if a waiting function ends the node.
        for (const std::function<void()>& waiting : std::exchange(_afterInit, {})) waiting();
    });
}

void FbNode::LogInWithReadPermissions(const AuthorizeCallback& callback) {
    IFacebookSdk* sdk = FacebookSdk::Find();
    if (!sdk) {
        callback(false, std::nullopt);
        return;
    }
    sdk->LogInWithReadPermissions(
        {"public_profile"}, [alive = Alive(), this, callback](const IFacebookSdk::LoginResult& result) {
            if (alive.expired()) return;
            IFacebookSdk* sdk = FacebookSdk::Find();
            if (!result.Error.empty()) {
                Log::Error("FB.LogInWithReadPermissions(): Error Response: {}", result.Error);
                callback(false, std::nullopt);
                return;
            }
            const std::optional<IFacebookSdk::AccessToken> token = sdk ? sdk->CurrentAccessToken() : std::nullopt;
            if (!sdk || !sdk->IsLoggedIn() || !token) {
                Log::Error("Facebook: User cancelled login");
                callback(false, std::nullopt);
                return;
            }
            _lastAccessToken = token->Token;
            Log::Info("FB.LogInWithReadPermissions(): Got token '{}'", token->UserId);
            sdk->GraphGet("/me?fields=first_name,last_name", [alive, this, callback,
                                                              token = *token](const IFacebookSdk::GraphResult& graph) {
                if (alive.expired()) return;
                const auto* values = graph.Values ? &*graph.Values : nullptr;
                // Both name parts must be present, because `at` throws on a missing key.
                const bool named = values && values->contains("first_name") && values->contains("last_name");
                if (!graph.Error.empty() || !named) {
                    Log::Error("FB.API(): Error Response: '{}'", graph.Error);
                    callback(false, std::nullopt);
                    return;
                }
                Remember({token.UserId, values->at("first_name") + " " + values->at("last_name"), token.Token});
                callback(true, _userInfo);
            });
        });
}

void FbNode::SignOut() {
    Forget();
    if (IFacebookSdk* sdk = FacebookSdk::Find()) sdk->LogOut();
}

}  // namespace Mitosa::Platform
