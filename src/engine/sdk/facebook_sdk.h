// The Facebook log-in and graph queries. Desktop builds have none unless a test double is put in.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/platform_slot.h"

namespace Mitosa {

/// Main thread only; every callback is called once, on the main thread, possibly before the call returns.
class IFacebookSdk {
public:
    struct AccessToken {
        std::string UserId;
        /// A credential: nothing logs it.
        std::string Token;
    };
    struct LoginResult {
        /// Set when the log-in failed; a cancelled log-in has neither an error nor a logged-in user.
        std::string Error;
    };
    struct GraphResult {
        std::string Error;
        /// The top-level text members of the answer; none when the query failed.
        std::optional<std::map<std::string, std::string>> Values;
    };

    virtual ~IFacebookSdk() = default;

    virtual void Init(std::function<void()> done) = 0;
    virtual void LogInWithReadPermissions(std::vector<std::string> permissions,
                                          std::function<void(LoginResult)> done) = 0;
    virtual bool IsLoggedIn() const = 0;
    /// The token of the user logged in, if any.
    virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
    /// A GET query of the graph, such as "/me?fields=first_name".
    virtual void GraphGet(std::string query, std::function<void(GraphResult)> done) = 0;
    virtual void LogOut() = 0;
};

using FacebookSdk = PlatformSlot<IFacebookSdk>;

}  // namespace Mitosa
