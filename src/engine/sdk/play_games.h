// The phone platform's games service: sign-in, a leaderboard and achievements. Desktop builds have none unless a
// test double is put in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/sdk/platform_slot.h"

namespace Mitosa {

/// Main thread only; every callback is called once, on the main thread, possibly before the call returns.
class IPlayGames {
public:
    /// The answer of the platform's availability check when the services are there.
    static constexpr int kServicesAvailable = 0;

    virtual ~IPlayGames() = default;

    /// `kServicesAvailable`, or the platform's code for what is missing. May throw.
    virtual int CheckServicesAvailability() = 0;
    virtual bool IsAuthenticated() const = 0;
    /// Signs the player in; the text says what went wrong when it failed.
    virtual void Authenticate(std::function<void(bool success, std::string error)> done) = 0;
    virtual void SignOut() = 0;
    /// Valid while authenticated. The id token is a credential: nothing logs it.
    virtual std::string IdToken() const = 0;
    virtual std::string UserId() const = 0;
    virtual std::string DisplayName() const = 0;

    virtual void ReportScore(std::int64_t score, std::string leaderboardId, std::function<void(bool)> done) = 0;
    /// `percent` 100 unlocks the achievement.
    virtual void ReportProgress(std::string achievementId, double percent, std::function<void(bool)> done) = 0;
    virtual void ShowLeaderboard(std::string leaderboardId) = 0;
};

using PlayGames = PlatformSlot<IPlayGames>;

}  // namespace Mitosa
