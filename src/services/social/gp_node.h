// The Google Play Games account.
#pragma once

#include "services/social/account_node_base.h"

namespace Mitosa::Platform {

/// A failed sign-in is not retried for the rest of the run. A log-in always keeps the platform's own user and
/// token, even over a user rebuilt from the server's entry, so a link request never goes without a token.
class GpNode final : public AccountNodeBase {
public:
    GpNode() : AccountNodeBase(Net::SocialTypeEnum::GooglePlay) {}

    void SignOut() override;
    /// The platform has a games service.
    bool IsPlatformEnabled() const override;

protected:
    void LogIn(AuthorizeCallback callback) override;

private:
    static bool IsGooglePlayServicesAvailable();
    void Authenticated(const AuthorizeCallback& callback);

    bool _signInFailed = false;

    REFLECT_INJECTABLE(GpNode, (AccountNodeBase), (), (), ())
};

}  // namespace Mitosa::Platform
