/*
 * Turns typed requests into JSON texts for the bridge and its JSON answers into typed records for
 * the callbacks. A request wraps its callback in a handler; the handler parses the answer on
 * whichever thread brings it, and the finished record then crosses to the main thread through the
 * dispatcher's queue. The constructor warms the dispatcher up first, because the queue takes the
 * thread that makes it for the main one.
 */
#include "services/vk/vk_plugin.h"

#include <stdexcept>
#include <utility>

#include "engine/base/enum.h"
#include "engine/base/json.h"
#include "engine/base/log.h"

namespace Mitosa::Platform::VkSDK {
namespace {

/// An answer this short cannot hold a data part.
constexpr std::size_t kShortestAnswerWithData = 16;

}  // namespace

namespace BridgeCallback {

template <class T>
IVkBridge::ResultHandler ActionToJavaObject(std::function<void(Response<T>)> action) {
    // Taken on the main thread, where the proxy is made; the answer may come on any other.
    std::shared_ptr<MainThreadQueue> queue = MainThreadDispatcher::Queue();
    // The handler keeps its own share of the queue, so it needs no lookup of the dispatcher from
    // the answering thread.
    return [action = std::move(action), queue = std::move(queue)](std::string json) {
        if (!action) return;
        // Only logs: a short answer is still parsed and delivered. `{"result":true}` has 15
        // characters, so it is logged here and then reaches the callback with `result` true and no
        // data.
        if (json.size() <= kShortestAnswerWithData) {
            Log::Error("Result data is null {}: {}", ResponseName<T>(), json);
        }
        std::optional<Response<T>> response = ParseResponse<T>(json);
        if (!response) {
            // The text is not logged: it may hold a token.
            Log::Error("The VK bridge answered {} with {} characters that are not a JSON object", ResponseName<T>(),
                       json.size());
            // Also makes the dereference below valid, as `response` is empty until then.
            response.emplace();
        }
        // `mutable` lets the queued call move the record out, so it can deliver it just once.
        // `action` is copied because the handler's captures are const.
        MainThreadDispatcher::CallFromMainThread(
            queue, [action, response = std::move(*response)]() mutable { action(std::move(response)); });
    };
}

// The template's body is in this source file, so each record type needs its line here; a new type
// without one would fail to link.
template IVkBridge::ResultHandler ActionToJavaObject<VKAccessToken>(std::function<void(Response<VKAccessToken>)>);
template IVkBridge::ResultHandler ActionToJavaObject<UsersResponse>(std::function<void(Response<UsersResponse>)>);

}  // namespace BridgeCallback

VKAndroidPlugin::VKAndroidPlugin() {
    MainThreadDispatcher::WarmUp();
}

void VKAndroidPlugin::Login(std::int32_t /*appId*/, const std::vector<VkScopeEnum>& scopes,
                            std::function<void(Response<VKAccessToken>)> callback) {
    // With no bridge, `Bridge()` throws before the handler is made, and the callback is never
    // called.
    Bridge().Login(ScopesJson(scopes), BridgeCallback::ActionToJavaObject<VKAccessToken>(std::move(callback)));
}

void VKAndroidPlugin::Logout() {
    Bridge().Logout();
}

void VKAndroidPlugin::RequestUsers(const std::vector<std::int32_t>& uids,
                                   std::function<void(Response<UsersResponse>)> callback) {
    Bridge().RequestUsers(UserIdsJson(uids), BridgeCallback::ActionToJavaObject<UsersResponse>(std::move(callback)));
}

std::string VKAndroidPlugin::ScopesJson(const std::vector<VkScopeEnum>& scopes) {
    Json names = Json::array();
    // Scopes travel by enumerator name, not by number, so renaming an enumerator changes what the
    // bridge receives.
    for (const VkScopeEnum scope : scopes) names.push_back(EnumName(scope));
    return DumpJson(names);
}

std::string VKAndroidPlugin::UserIdsJson(const std::vector<std::int32_t>& uids) {
    Json numbers = Json::array();
    for (const std::int32_t uid : uids) numbers.push_back(uid);
    return DumpJson(numbers);
}

IVkBridge& VKAndroidPlugin::Bridge() {
    // Looked up again for each call; the pointer is not kept.
    IVkBridge* bridge = VkBridge::Find();
    if (!bridge) throw std::runtime_error("The VK bridge is not available on this platform");
    return *bridge;
}

}  // namespace Mitosa::Platform::VkSDK
