/*
 * Keeps the known user in step with two sources: Remember after a log-in, and the model's entry
 * while the node is active.
 */
#include "services/social/account_node_base.h"

#include <utility>

namespace Mitosa::Platform {

void AccountNodeBase::Authorize(AuthorizeCallback callback) {
    if (!callback) return;
    // A user built from the server's entry before any log-in has an empty token, so being linked
    // is not enough and LogIn runs.
    if (_userInfo && !_userInfo->AccessToken.empty()) {
        callback(true, _userInfo);
        return;
    }
    LogIn(std::move(callback));
}

void AccountNodeBase::OnAfterActivate() {
    _socialModel->Observe(_network)
        .Subscribe([this](const Model::SocialAccountModel::Entry& entry) {
            if (entry.Linked) {
                _userInfo = LinkedUserInfo{entry.UserId.value_or(""), entry.FullName.value_or(""), _lastAccessToken};
            } else {
                _userInfo.reset();
            }
        })
        .AddTo(DeactivateDisposables);
}

void AccountNodeBase::Forget() {
    _userInfo.reset();
    _lastAccessToken.clear();
}

void AccountNodeBase::Remember(LinkedUserInfo info) {
    // The token is copied first, because the next line moves info away.
    _lastAccessToken = info.AccessToken;
    _userInfo = std::move(info);
}

}  // namespace Mitosa::Platform
