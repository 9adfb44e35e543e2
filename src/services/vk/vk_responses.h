// The records the VK bridge answers with, read from its JSON. A key that is missing, or holds a value of another
// kind, leaves its field at the default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Mitosa::Platform::VkSDK {

struct VKAccessToken {
    std::int32_t userId = 0;
    /// A credential: nothing logs it.
    std::string accessToken;
};

struct VKUser {
    std::string firstName;
    std::string lastName;
};

struct UsersResponse {
    /// None when the answer had no list.
    std::optional<std::vector<VKUser>> users;
};

template <class T>
struct Response {
    bool result = false;
    /// None when the answer had no data part.
    std::optional<T> data;
};

/// The record's name, as the bridge's error lines show it.
template <class T>
std::string_view ResponseName();
template <>
std::string_view ResponseName<VKAccessToken>();
template <>
std::string_view ResponseName<UsersResponse>();

/// None when the text is not a JSON object.
template <class T>
std::optional<Response<T>> ParseResponse(std::string_view json);
template <>
std::optional<Response<VKAccessToken>> ParseResponse(std::string_view json);
template <>
std::optional<Response<UsersResponse>> ParseResponse(std::string_view json);

}  // namespace Mitosa::Platform::VkSDK
