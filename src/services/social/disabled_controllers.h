// The Game Center and Twitter accounts, which this build never offers: nothing registers them, and they answer
// as a platform without the network does.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "model/facades/social.h"

namespace Mitosa::Platform {

/// Shared by the two: no user is ever set, and a log-in never answers.
class DisabledAccountController : public Model::IAccountController {
public:
    void SignOut() override { _userInfo.reset(); }
    bool IsLinked() const override { return _userInfo.has_value(); }
    bool IsPlatformEnabled() const override { return false; }
    std::string GetUserName() const override { return {}; }
    std::string GetUserId() const override { return {}; }
    void Authorize(AuthorizeCallback /*callback*/) override {}
    void LoadLastSession() {}

private:
    std::optional<Model::LinkedUserInfo> _userInfo;
};

class AppleGameCenterAccountController final : public DisabledAccountController {
public:
    /// One per engine.
    static AppleGameCenterAccountController& Instance();

    bool IsAuthenticated() const { return false; }
    std::string GetAccessToken() const { return {}; }
};

/// The native side of Game Center, as inert as the controller: no player is ever authenticated or known.
class GameCenterAppleAccountNative final {
public:
    /// One per engine.
    static GameCenterAppleAccountNative& Instance();

    bool IsAuthenticated() const { return false; }
    void SignOut() {}
    const std::string& GetUserName() const { return _userName; }
    const std::string& GetUserId() const { return _userId; }

private:
    std::string _userName;
    std::string _userId;
};

class TwitterAccountController final : public DisabledAccountController {
public:
    /// One per engine.
    static TwitterAccountController& Instance();

    using DisabledAccountController::SignOut;
    /// Signs out, then calls `done`.
    void SignOut(const std::function<void()>& done);
    bool IsTwitterUserAuthenticated() const { return false; }
    std::optional<std::string> GetAccessToken() const { return std::nullopt; }
    std::optional<std::string> GetAccessTokenSecret() const { return std::nullopt; }
};

}  // namespace Mitosa::Platform
