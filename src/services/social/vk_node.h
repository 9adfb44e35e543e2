// The VK account, logged in through the app's VK bridge.
#pragma once

#include <memory>
#include <optional>

#include "services/social/account_node_base.h"
#include "services/vk/vk_plugin.h"

namespace Mitosa::Model {
class VkConfig;
}

namespace Mitosa::Platform {

/// Logs in, then asks for the user's name. Every failure, a missing bridge, data part or user list included,
/// answers false once.
class VkNode final : public AccountNodeBase {
public:
    VkNode() : AccountNodeBase(Net::SocialTypeEnum::VK) {}
    /// With another plugin, as tests give it.
    explicit VkNode(std::unique_ptr<VkSDK::IVkPlugin> plugin);

    void SignOut() override;
    /// The platform has a VK bridge.
    bool IsPlatformEnabled() const override;

protected:
    void OnConstruct() override;
    Task<> OnActivate() override;
    void LogIn(AuthorizeCallback callback) override;

private:
    void OnLogin(const VkSDK::Response<VkSDK::VKAccessToken>& response, const AuthorizeCallback& callback);
    void OnUsers(const VkSDK::Response<VkSDK::UsersResponse>& response, const AuthorizeCallback& callback);
    VkSDK::IVkPlugin& Plugin();
    std::int32_t AppId() const;
    std::vector<Model::VkScopeEnum> Permissions() const;

    const Model::VkConfig* _config = nullptr;
    std::unique_ptr<VkSDK::IVkPlugin> _plugin;
    std::optional<VkSDK::VKAccessToken> _vkAccessToken;

    REFLECT_INJECTABLE(VkNode, (AccountNodeBase), (), (), ())
};

}  // namespace Mitosa::Platform
