/*
 * Turns the JSON text of the server list into a ServerListConfig, or into a sentence saying why it
 * could not. The readers follow the nesting of the list: root, clusters, servers, rooms, then the
 * chat. Each checks that it was given an object, then fills a default-built struct member by
 * member through the shared helpers. A value that does not fit throws BadMember from any depth,
 * and ReadServerList catches it, so a half-read list never reaches the caller. The path passed
 * down serves only the error messages.
 */
#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/base/json.h"
#include "engine/base/text.h"
#include "foundation/json/json_converters.h"
#include "protocol/server_list/server_list_config.h"

namespace Mitosa::Net {
namespace {

/// A member that does not fit; caught once at the top and turned into the reason.
class BadMember : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An explicit null counts as missing, so both leave the default in place. The pointer leads into
// the parsed document and must not outlive it.
const Json* Member(const Json& object, std::string_view name) {
    const auto member = object.find(name);
    return member == object.end() || member->is_null() ? nullptr : &*member;
}

const Json& RequireObject(const Json& value, std::string_view path) {
    if (!value.is_object()) throw BadMember(fmt::format("'{}' is not an object", path));
    return value;
}

/// An integer, a number without a fraction or a text holding one, as a lenient reader of the list would take it.
template <class Int>
std::optional<Int> AsInteger(const Json& value) {
    long long number = 0;
    if (value.is_number_integer()) {
        // An unsigned value above the signed maximum would turn negative in the conversion below,
        // and could then pass the range check as a wrong number.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) {
            return std::nullopt;
        }
        number = value.get<long long>();
    } else if (value.is_number_float()) {
        const double real = value.get<double>();
        // 5.0 is taken as 5 and 5.5 is refused. Infinity equals its own truncation, so the bound
        // has to stop it; the bound also stays just under 2^63, beyond which the cast is
        // undefined.
        if (real != std::trunc(real) || !(std::fabs(real) < 9.2e18)) return std::nullopt;
        number = static_cast<long long>(real);
    } else if (value.is_string()) {
        const std::optional<long long> parsed = ParseInteger(value.get_ref<const std::string&>());
        if (!parsed) return std::nullopt;
        number = *parsed;
    } else {
        return std::nullopt;
    }
    // The value has been held in 64 bits so far, so 3000000000 is caught here for a 32-bit member
    // instead of wrapping.
    if (number < std::numeric_limits<Int>::min() || number > std::numeric_limits<Int>::max()) return std::nullopt;
    return static_cast<Int>(number);
}

template <class Int>
void ReadInteger(const Json& object, std::string_view name, Int& into, std::string_view path) {
    const Json* member = Member(object, name);
    // Missing keeps the default, but a value that is present and does not fit must throw, or the
    // default would hide the bad data.
    if (!member) return;
    const std::optional<Int> number = AsInteger<Int>(*member);
    if (!number) throw BadMember(fmt::format("'{}.{}' is not a whole number that fits", path, name));
    into = *number;
}

void ReadText(const Json& object, std::string_view name, std::optional<std::string>& into, std::string_view path) {
    const Json* member = Member(object, name);
    if (!member) return;
    if (member->is_string()) {
        into = member->get<std::string>();
    } else if (member->is_number()) {
        // A number is accepted as its JSON text, so an error code sent as 100 without quotes still
        // compares equal to "100".
        into = DumpJson(*member);
    } else {
        throw BadMember(fmt::format("'{}.{}' is not a text", path, name));
    }
}

/// As every enum of the list is read: a number, a name of exact case, or 0 for anything else.
template <class E>
void ReadEnum(const Json& object, std::string_view name, E& into) {
    const Json* member = Member(object, name);
    if (!member) return;
    try {
        into = Tools::FromJson<E>(*member);
    } catch (const Tools::JsonReadError&) {
        // An unreadable value overwrites the default with 0, whereas a missing one leaves the
        // default alone.
        into = E{};
    }
}

RoomConfig ReadRoom(const Json& json, std::string_view path) {
    RequireObject(json, path);
    RoomConfig room;
    ReadInteger(json, "id", room.RoomId, path);
    ReadEnum(json, "type", room.RoomType);
    ReadInteger(json, "online", room.Online, path);
    return room;
}

ServerConfig ReadServer(const Json& json, std::string_view path) {
    RequireObject(json, path);
    ServerConfig server;
    if (const Json* rooms = Member(json, "rooms")) {
        if (!rooms->is_array()) throw BadMember(fmt::format("'{}.rooms' is not an array", path));
        for (std::size_t i = 0; i < rooms->size(); ++i) {
            // The index in the path counts from 0, as in the JSON, while `RoomConfig::Index`
            // counts from 1. A message names a room as "….rooms[0]".
            server.rooms.push_back(ReadRoom((*rooms)[i], fmt::format("{}.rooms[{}]", path, i)));
        }
    }
    ReadInteger(json, "protocol", server.protocol, path);
    ReadEnum(json, "cluster", server.cluster);
    // This id comes from the server's own member and is what its rooms receive in post-processing.
    // The key in the enclosing object is read separately by ReadCluster, and GetServer searches by
    // that key.
    ReadInteger(json, "server_id", server.id, path);
    ReadText(json, "ip", server.ip, path);
    ReadText(json, "host", server.host, path);
    ReadText(json, "ws", server.webSocket, path);
    ReadText(json, "wss", server.webSocketSecure, path);
    ReadText(json, "https", server.https, path);
    ReadInteger(json, "port", server.port, path);
    ReadInteger(json, "online", server.online, path);
    ReadInteger(json, "time", server.time, path);
    return server;
}

ClusterConfig ReadCluster(const Json& json, std::string_view path) {
    RequireObject(json, path);
    ClusterConfig cluster;
    const Json* servers = Member(json, "servers");
    if (!servers) return cluster;
    RequireObject(*servers, fmt::format("{}.servers", path));
    for (const auto& [key, value] : servers->items()) {
        // JSON keys are text, so the key is wrapped as a JSON string to go through the same
        // parsing and 32-bit range check as any other integer.
        const std::optional<std::int32_t> id = AsInteger<std::int32_t>(Json(key));
        if (!id) throw BadMember(fmt::format("'{}.servers' has the key '{}', which is no server id", path, key));
        for (const auto& [seen, server] : cluster.servers) {
            // Compared as numbers, so two spellings that parse to one id also clash. GetServer
            // stops at the first match and would never reach the second.
            if (seen == *id) throw BadMember(fmt::format("'{}.servers' holds the server {} twice", path, *id));
        }
        cluster.servers.emplace_back(*id, ReadServer(value, fmt::format("{}.servers.{}", path, key)));
    }
    return cluster;
}

std::optional<ClusterEnum> ClusterOfKey(std::string_view key) {
    // The complete set of accepted clusters: a cluster left out here makes ReadRoot refuse the
    // whole list, not just that entry.
    for (const ClusterEnum cluster : {ClusterEnum::Eu, ClusterEnum::En, ClusterEnum::Ru}) {
        if (EqualsIgnoreCase(key, ClusterEnumExtensions::ToLegacyString(cluster))) return cluster;
    }
    return std::nullopt;
}

ChatConfig ReadChat(const Json& json) {
    RequireObject(json, "chat");
    ChatConfig chat;
    ReadText(json, "uri", chat.Uri, "chat");
    ReadText(json, "secureUri", chat.SecureUri, "chat");
    // Read through an optional because ReadText needs one, while `RoomsText` is plain text:
    // missing rooms become an empty text.
    std::optional<std::string> rooms;
    ReadText(json, "rooms", rooms, "chat");
    chat.RoomsText = rooms.value_or("");
    return chat;
}

ServerListConfig ReadRoot(const Json& json) {
    RequireObject(json, "the server list");
    ServerListConfig list;
    ReadText(json, "error_msg", list.ErrorMessage, "");
    ReadText(json, "error_code", list.ErrorCode, "");
    ReadText(json, "ads", list.AdsMode, "");
    if (const Json* clusters = Member(json, "clusters")) {
        RequireObject(*clusters, "clusters");
        for (const auto& [key, value] : clusters->items()) {
            const std::optional<ClusterEnum> cluster = ClusterOfKey(key);
            if (!cluster) throw BadMember(fmt::format("'clusters' has the unknown cluster '{}'", key));
            // Keys match without regard to case, so two that differ only in case name the same
            // cluster and are caught here.
            if (list.FindCluster(*cluster)) {
                throw BadMember(fmt::format("'clusters' holds the cluster '{}' twice", key));
            }
            list.Clusters.emplace_back(*cluster, ReadCluster(value, fmt::format("clusters.{}", key)));
        }
    }
    if (const Json* chat = Member(json, "chat")) list.Chat = ReadChat(*chat);
    return list;
}

}  // namespace

std::variant<ServerListConfig, std::string> ReadServerList(std::string_view text) {
    const JsonResult parsed = ParseJson(text);
    if (!parsed) return fmt::format("The server list is not JSON: {}", parsed.Error);
    // Only a BadMember becomes a reason; an exception of another type passes through to the
    // caller.
    try {
        return ReadRoot(parsed.Value);
    } catch (const BadMember& error) {
        return fmt::format("The server list does not fit: {}", error.what());
    }
}

}  // namespace Mitosa::Net
