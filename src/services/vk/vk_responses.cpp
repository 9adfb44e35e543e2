/*
 * Reads the bridge's answers leniently: a text that is not a JSON object gives none, while a wrong
 * or missing part inside one only falls back to its default. Each `ParseResponse` gives the shared
 * `Parse` a reader for its own data part, and `Parse` handles the `result` and `data` keys around
 * it.
 */
#include "services/vk/vk_responses.h"

#include <limits>

#include "engine/base/json.h"

namespace Mitosa::Platform::VkSDK {
namespace {

// The pointer leads into `object` and holds only while that document lives. Null stands for both a
// missing key and a parent that is not an object; the caller still has to check the value's kind.
const Json* Member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found != object.end() ? &*found : nullptr;
}

std::string TextOf(const Json& object, const char* key) {
    const Json* value = Member(object, key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

/// A whole number that an i32 holds, else 0.
std::int32_t IntOf(const Json& object, const char* key) {
    const Json* value = Member(object, key);
    if (!value) return 0;
    if (value->is_number_integer()) {
        // Read at 64 bits first so that the range test sees the number before it is narrowed:
        // 2147483648, one past the largest i32, gives 0 instead of wrapping to a negative id.
        const std::int64_t number = value->get<std::int64_t>();
        if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(number);
        }
    }
    return 0;
}

VKAccessToken ReadToken(const Json& data) {
    return {IntOf(data, "userId"), TextOf(data, "accessToken")};
}

UsersResponse ReadUsers(const Json& data) {
    UsersResponse response;
    const Json* users = Member(data, "users");
    if (!users || !users->is_array()) return response;
    // Made before the loop so that an empty array gives an empty list, which callers can tell from
    // no list at all.
    response.users.emplace();
    // An element that is not an object still adds a user, with both names empty, so the list keeps
    // the array's length and positions.
    for (const Json& user : *users) response.users->push_back({TextOf(user, "firstName"), TextOf(user, "lastName")});
    return response;
}

template <class T, class Read>
std::optional<Response<T>> Parse(std::string_view json, Read read) {
    const JsonResult parsed = ParseJson(json);
    if (!parsed || !parsed.Value.is_object()) return std::nullopt;
    Response<T> response;
    const Json* result = Member(parsed.Value, "result");
    // Only the boolean true counts; a number 1 or the text "true" reads as false.
    response.result = result && result->is_boolean() && result->get<bool>();
    const Json* data = Member(parsed.Value, "data");
    // `data` is independent of `result`: `{"result":true,"data":[]}` gives true with no data.
    if (data && data->is_object()) response.data = read(*data);
    return response;
}

}  // namespace

template <>
std::string_view ResponseName<VKAccessToken>() {
    return "VKAccessToken";
}

template <>
std::string_view ResponseName<UsersResponse>() {
    return "UsersResponse";
}

template <>
std::optional<Response<VKAccessToken>> ParseResponse(std::string_view json) {
    return Parse<VKAccessToken>(json, ReadToken);
}

template <>
std::optional<Response<UsersResponse>> ParseResponse(std::string_view json) {
    return Parse<UsersResponse>(json, ReadUsers);
}

}  // namespace Mitosa::Platform::VkSDK
