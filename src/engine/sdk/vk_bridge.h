// The app's own bridge to VK: on a phone, a singleton inside the application package that talks to VK and answers
// with JSON text. Desktop builds have none unless a test double is put in.
#pragma once

#include <functional>
#include <string>

#include "engine/sdk/platform_slot.h"

namespace Mitosa {

/// What the bridge offers. Each call that takes `onResult` answers it exactly once, with the result's JSON text, on
/// whatever thread the bridge chooses; the answer may come after the caller has gone, so it must hold nothing of it.
class IVkBridge {
public:
    using ResultHandler = std::function<void(std::string json)>;

    virtual ~IVkBridge() = default;
    /// `scopesJson` is a JSON array of permission names.
    virtual void Login(std::string scopesJson, ResultHandler onResult) = 0;
    virtual void Logout() = 0;
    /// `userIdsJson` is a JSON array of numbers.
    virtual void RequestUsers(std::string userIdsJson, ResultHandler onResult) = 0;
};

using VkBridge = PlatformSlot<IVkBridge>;

}  // namespace Mitosa
