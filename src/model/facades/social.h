// What the game asks of the social-network accounts and the leaderboard service.
#pragma once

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

/// The linked social networks.
class ISocial {
public:
    virtual ~ISocial() = default;
    virtual IAchievements& Achievements() = 0;
    /// A controller for that network is registered and its platform is enabled.
    virtual bool IsSocialEnabled(Net::SocialTypeEnum network) const = 0;
    REFLECT_INTERFACE(ISocial)
};

}  // namespace Mitosa::Model
