// The Facebook account.
#pragma once

#include <functional>
#include <vector>

#include "services/social/account_node_base.h"

namespace Mitosa::Platform {

/// Starts the SDK on the first log-in and at most once a run; a log-in asks for the public profile and then for
/// the user's name.
class FbNode final : public AccountNodeBase {
public:
    FbNode() : AccountNodeBase(Net::SocialTypeEnum::FB) {}

    void SignOut() override;
    /// The platform has the Facebook SDK.
    bool IsPlatformEnabled() const override;

protected:
    void LogIn(AuthorizeCallback callback) override;

private:
    enum class InitState : std::uint8_t { NotStarted, Running, Done };

    void WhenInitialised(std::function<void()> next);
    void LogInWithReadPermissions(const AuthorizeCallback& callback);

    InitState _fbInit = InitState::NotStarted;
    std::vector<std::function<void()>> _afterInit;

    REFLECT_INJECTABLE(FbNode, (AccountNodeBase), (), (), ())
};

}  // namespace Mitosa::Platform
