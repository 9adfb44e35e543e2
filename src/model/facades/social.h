// What the game asks of the social-network accounts and the leaderboard service.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/reflection.h"
#include "protocol/ids/social_type.h"

namespace Mitosa::Model {

/// The leaderboard and achievements.
class IAchievements {
public:
    virtual ~IAchievements() = default;
    /// Signs in when needed; once signed in, reports the score and unlocks every mass achievement it reaches.
    virtual void CommitScore(int hiScore) = 0;
    /// Signs in when needed; once signed in, shows the platform's leaderboard of the best masses.
    virtual void ShowScoreLeaderBoard() {}
    REFLECT_INTERFACE(IAchievements)
};

/// Who logged in on a social network: what the game server needs to link the account.
struct LinkedUserInfo {
    std::string UserId;
    std::string UserFullName;
    /// A credential: nothing logs it. Empty when the info was rebuilt from the server's entry and no log-in has
    /// happened in this run.
    std::string AccessToken;
};

/// One social network's account on this device.
class IAccountController {
public:
    using AuthorizeCallback = std::function<void(bool success, std::optional<LinkedUserInfo> info)>;

    virtual ~IAccountController() = default;
    /// Forgets the user and the token and logs out of the network.
    virtual void SignOut() = 0;
    /// A user is known, from a log-in or from the server's entry.
    virtual bool IsLinked() const = 0;
    /// The network can be used on this platform.
    virtual bool IsPlatformEnabled() const = 0;
    /// Empty when no user is known.
    virtual std::string GetUserName() const = 0;
    virtual std::string GetUserId() const = 0;
    /// Logs in when needed and answers once; `info` is set on success only. An info that already holds a token
    /// answers at once.
    virtual void Authorize(AuthorizeCallback callback) = 0;
    REFLECT_INTERFACE(IAccountController)
};

/// The linked social networks.
class ISocial {
public:
    virtual ~ISocial() = default;
    virtual IAchievements& Achievements() = 0;
    /// A controller for that network is registered and its platform is enabled.
    virtual bool IsSocialEnabled(Net::SocialTypeEnum network) const = 0;
    /// The network's controller; null, with an error logged, when none is registered.
    virtual IAccountController* GetController(Net::SocialTypeEnum network);
    REFLECT_INTERFACE(ISocial)
};

}  // namespace Mitosa::Model
