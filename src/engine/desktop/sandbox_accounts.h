// Test doubles of the outside services, for playing against the local server: test identities for the three
// social networks, a leaderboard kept in memory, and an update service that offers an update when a test asks it
// to. Each says in the log that it is a test double; none ever reaches a real service.
#pragma once

#include <cstdint>
#include <string>

#include "engine/sdk/app_update_service.h"

namespace Mitosa {

/// Who logs in on a network. The token is made afresh for each engine.
struct SandboxIdentity {
    std::string UserId;
    std::string FirstName;
    std::string LastName;
};

/// What the doubles answer; a test may change it at any time.
struct SandboxSettings {
    /// VK user ids are numbers.
    SandboxIdentity Vk{"100001", "Vera", "Sandbox"};
    SandboxIdentity Facebook{"fb-sandbox-1", "Fedor", "Sandbox"};
    SandboxIdentity PlayGames{"gp-sandbox-1", "Gala", "Sandbox"};
    /// The version code of the update on offer; 0 offers none. None by default, so that a game played against the
    /// local server does not open with an update offer; a test sets one.
    std::int32_t OfferedVersionCode = 0;
    UpdateOutcome DownloadOutcome = UpdateOutcome::Downloaded;
};

/// Puts the doubles in for the rest of the engine's life and returns what they answer.
SandboxSettings& UseSandboxServices();

}  // namespace Mitosa
