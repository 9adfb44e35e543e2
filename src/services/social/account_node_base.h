// What the three account nodes share: the user known from a log-in or from the server's entry.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/nodes/node.h"
#include "model/account/social_account_model.h"
#include "model/facades/social.h"

namespace Mitosa::Platform {

using Model::IAccountController;
using Model::LinkedUserInfo;

/// Follows its network's entry in the social account model while active: a linked entry gives a user info with
/// the token of this run's last log-in (empty before one), an unlinked entry clears it. Callbacks of the
/// network's SDK hold only `Alive()`, so that one arriving after the node has gone does nothing.
class AccountNodeBase : public Core::Node, public IAccountController {
public:
    explicit AccountNodeBase(Net::SocialTypeEnum network) : _network(network) {}

    bool IsLinked() const override { return _userInfo.has_value(); }
    std::string GetUserName() const override { return _userInfo ? _userInfo->UserFullName : std::string(); }
    std::string GetUserId() const override { return _userInfo ? _userInfo->UserId : std::string(); }
    void Authorize(AuthorizeCallback callback) override;
    Net::SocialTypeEnum Network() const { return _network; }

protected:
    void OnConstruct() override {}
    void OnAfterActivate() override;
    void OnDispose() override { _alive.reset(); }

    /// The network's own log-in, once a user info with a token is not at hand.
    virtual void LogIn(AuthorizeCallback callback) = 0;
    /// Forgets the user and this run's token.
    void Forget();
    /// Keeps a user that has just logged in, and its token for every later rebuild from the server's entry.
    void Remember(LinkedUserInfo info);
    std::weak_ptr<bool> Alive() const { return _alive; }

    std::optional<LinkedUserInfo> _userInfo;
    /// This run's last token; empty before a log-in.
    std::string _lastAccessToken;

private:
    Net::SocialTypeEnum _network;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Injected<Model::SocialAccountModel> _socialModel;

    REFLECT_INJECTABLE(AccountNodeBase, (Core::Node, IAccountController), (), (), (_socialModel))
};

}  // namespace Mitosa::Platform
