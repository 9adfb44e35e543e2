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
    REFLECT_INTERFACE(IAchievements)
};

/// What a log-in to a social network gives. The access token is a credential: never log it.
struct LinkedUserInfo {
    LinkedUserInfo() = default;
    LinkedUserInfo(std::string userId, std::string userName, std::string accessToken)
        : UserFullName(std::move(userName)), UserId(std::move(userId)), AccessToken(std::move(accessToken)) {}

    std::string UserFullName;
    std::string UserId;
    /// Empty when the network gave none.
    std::string AccessToken;
};

/// The log-in to one social network.
class IAccountController {
public:
    /// Success with the user's info, or failure with none.
    using AuthorizeCallback = std::function<void(bool success, std::optional<LinkedUserInfo> info)>;

    virtual ~IAccountController() = default;
    /// Forgets the user and the token and logs out of the network.
    virtual void SignOut() = 0;
    virtual bool IsLinked() const = 0;
    virtual bool IsPlatformEnabled() const = 0;
    virtual std::string GetUserName() const = 0;
    virtual std::string GetUserId() const = 0;
    /// Logs in when needed and answers once.
    virtual void Authorize(AuthorizeCallback callback) = 0;
};

/// The linked social networks.
class ISocial {
public:
    virtual ~ISocial() = default;
    virtual IAchievements& Achievements() = 0;
    /// The network's controller; null when none is registered for it.
    virtual IAccountController* GetController(Net::SocialTypeEnum network) = 0;
    /// A controller for that network is registered and its platform is enabled.
    virtual bool IsSocialEnabled(Net::SocialTypeEnum network) const = 0;
    REFLECT_INTERFACE(ISocial)
};

}  // namespace Mitosa::Model
