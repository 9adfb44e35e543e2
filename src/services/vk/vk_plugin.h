// What the game calls of VK, through the app's bridge.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/sdk/vk_bridge.h"
#include "model/facades/vk_scope.h"
#include "services/vk/main_thread_dispatcher.h"
#include "services/vk/vk_responses.h"

namespace Mitosa::Platform::VkSDK {

using Model::VkScopeEnum;

/// Every callback is called once, on the main thread.
class IVkPlugin {
public:
    virtual ~IVkPlugin() = default;
    virtual void Init(std::int32_t appId, const std::vector<VkScopeEnum>& scopes) = 0;
    virtual void Login(std::int32_t appId, const std::vector<VkScopeEnum>& scopes,
                       std::function<void(Response<VKAccessToken>)> callback) = 0;
    virtual void Logout() = 0;
    virtual void RequestUsers(const std::vector<std::int32_t>& uids,
                              std::function<void(Response<UsersResponse>)> callback) = 0;
};

namespace BridgeCallback {

/// The handler the bridge answers: on the bridge's thread it reads the JSON, then hands the record to the main
/// thread. A text that is not a JSON object is logged and answers `result` false, so the caller never waits for
/// ever.
template <class T>
IVkBridge::ResultHandler ActionToJavaObject(std::function<void(Response<T>)> action);

}  // namespace BridgeCallback

/// The plugin over the app's bridge, which it finds on first use. With no bridge on this platform a call throws.
class VKAndroidPlugin final : public IVkPlugin {
public:
    /// Main thread only: makes the dispatcher, so that the main thread is known before any answer arrives.
    VKAndroidPlugin();

    /// The bridge holds its own configuration.
    void Init(std::int32_t /*appId*/, const std::vector<VkScopeEnum>& /*scopes*/) override {}
    /// The app id is not passed: the bridge knows it.
    void Login(std::int32_t appId, const std::vector<VkScopeEnum>& scopes,
               std::function<void(Response<VKAccessToken>)> callback) override;
    void Logout() override;
    void RequestUsers(const std::vector<std::int32_t>& uids,
                      std::function<void(Response<UsersResponse>)> callback) override;

    /// The JSON array texts the bridge takes.
    static std::string ScopesJson(const std::vector<VkScopeEnum>& scopes);
    static std::string UserIdsJson(const std::vector<std::int32_t>& uids);

private:
    static IVkBridge& Bridge();
};

}  // namespace Mitosa::Platform::VkSDK
