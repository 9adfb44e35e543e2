/*
 * Logs a VK user in with two plugin requests: `LogIn` gets the token, `OnLogin` stores it and asks
 * for the user, and `OnUsers` joins both into the remembered account. The token waits in
 * `_vkAccessToken` between the two answers. Answers that come after the node is gone are dropped
 * by the `alive` check.
 */
#include "services/social/vk_node.h"

#include <string>
#include <utility>

#include "engine/base/log.h"
#include "model/config/config_databases.h"
#include "model/config/game_config.h"

namespace Mitosa::Platform {
namespace {

const char* Flag(bool value) {
    return value ? "True" : "False";
}

}  // namespace

VkNode::VkNode(std::unique_ptr<VkSDK::IVkPlugin> plugin) : VkNode() {
    _plugin = std::move(plugin);
}

bool VkNode::IsPlatformEnabled() const {
    return VkBridge::Find() != nullptr;
}

void VkNode::OnConstruct() {
    _config = Model::GameConfigSingleton::Instance().VkConfig;
}

Task<> VkNode::OnActivate() {
    Plugin().Init(AppId(), Permissions());
    co_return;
}

void VkNode::LogIn(AuthorizeCallback callback) {
    auto answer = [alive = Alive(), this, callback](VkSDK::Response<VkSDK::VKAccessToken> response) {
        if (!alive.expired()) OnLogin(response, callback);
    };
    try {
        // `Plugin()` is called inside the try, so an exception from creating the plugin also ends
        // as a failed log-in. The lambda holds a copy of `callback`, which leaves the original
        // usable in the handler.
        Plugin().Login(AppId(), Permissions(), std::move(answer));
    } catch (const std::exception& error) {
        Log::Error("vk: the log-in could not start: {}", error.what());
        callback(false, std::nullopt);
    }
}

void VkNode::OnLogin(const VkSDK::Response<VkSDK::VKAccessToken>& response, const AuthorizeCallback& callback) {
    Log::Info("vk.LoginVK() response: {}", Flag(response.result));
    // A success without its token is no success.
    if (!response.result || !response.data) {
        callback(false, std::nullopt);
        return;
    }
    _vkAccessToken = *response.data;
    auto answer = [alive = Alive(), this, callback](VkSDK::Response<VkSDK::UsersResponse> users) {
        if (!alive.expired()) OnUsers(users, callback);
    };
    try {
        Plugin().RequestUsers({_vkAccessToken->userId}, std::move(answer));
    } catch (const std::exception& error) {
        Log::Error("vk: the users request could not start: {}", error.what());
        callback(false, std::nullopt);
    }
}

void VkNode::OnUsers(const VkSDK::Response<VkSDK::UsersResponse>& response, const AuthorizeCallback& callback) {
    Log::Info("vk.DoUsersGetRequest, response: {}", Flag(response.result));
    const bool noData = !response.data;
    // `noUsers` is also true when there is no data at all, so the reads of `data->users` below are
    // reached only when both exist. A success with an empty list logs "False False 0" and still
    // answers false.
    const bool noUsers = noData || !response.data->users;
    if (response.result) {
        Log::Warning("vk: {} {} {}", Flag(noData), Flag(noUsers),
                     noUsers ? std::string() : std::to_string(response.data->users->size()));
    }
    // The token is checked again because a `SignOut` between the two requests clears it; the late
    // answer then fails instead of bringing the user back.
    if (!response.result || noUsers || response.data->users->empty() || !_vkAccessToken) {
        callback(false, std::nullopt);
        return;
    }
    const VkSDK::VKUser& user = response.data->users->front();
    Remember(
        {std::to_string(_vkAccessToken->userId), user.firstName + " " + user.lastName, _vkAccessToken->accessToken});
    callback(true, _userInfo);
}

void VkNode::SignOut() {
    // The local token and user go first, so the account is signed out here even if the plugin
    // throws.
    _vkAccessToken.reset();
    Forget();
    try {
        Plugin().Logout();
    } catch (const std::exception& error) {
        Log::Warning("vk: the log-out could not be passed on: {}", error.what());
    }
}

VkSDK::IVkPlugin& VkNode::Plugin() {
    // Created on first use, so a plugin passed to the constructor is kept and the Android one is
    // never built beside it.
    if (!_plugin) _plugin = std::make_unique<VkSDK::VKAndroidPlugin>();
    return *_plugin;
}

std::int32_t VkNode::AppId() const {
    // Without a config the id is 0, and `Permissions` is likewise empty.
    return _config ? _config->GetAppId() : 0;
}

std::vector<Model::VkScopeEnum> VkNode::Permissions() const {
    return _config ? _config->GetPermissions() : std::vector<Model::VkScopeEnum>{};
}

}  // namespace Mitosa::Platform
