/*
 * Builds the JSON text that answers a request for the server list from the query, the world and
 * the address. The query is judged first: a client below the world's minimum protocol gets a short
 * error object and no list is built. Otherwise one walk over the rooms fills the room list and
 * adds up the players online, and the parts are then nested from the inside out, rooms into
 * server, server into cluster, cluster into list. Nothing is kept between calls.
 */
#include "devserver/server_list_document.h"

#include <fmt/format.h>

#include <charconv>

#include "devserver/chat_server.h"
#include "devserver/client_requests.h"
#include "engine/base/json.h"

namespace Mitosa::DevServer {
namespace {

constexpr std::int32_t kServerId = 1;
constexpr int kClusterEu = 1;
constexpr std::string_view kOutdated = "100";

/// The value of `key` in a query of "key=value" pairs joined by "&", without decoding.
std::optional<std::string_view> QueryValue(std::string_view query, std::string_view key) {
    // The first pair with the key wins. A pair without "=" is passed over, and "key=" gives an
    // empty value rather than none.
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos && pair.substr(0, equals) == key) return pair.substr(equals + 1);
        // Must come before the prefix is removed: `npos + 1` wraps to 0, and the loop would never
        // end.
        if (end == std::string_view::npos) break;
        query.remove_prefix(end + 1);
    }
    return std::nullopt;
}

bool Outdated(std::string_view query, std::int32_t minimumProtocol) {
    const std::optional<std::string_view> bundle = QueryValue(query, "bundleCode");
    if (!bundle) return false;
    int version = 0;
    const auto [end, error] = std::from_chars(bundle->data(), bundle->data() + bundle->size(), version);
    // Only a value that is a whole number from end to end can be outdated. "12a", an empty value
    // or one too large for an int gets the normal list, as does a query without the key.
    return error == std::errc() && end == bundle->data() + bundle->size() && version < minimumProtocol;
}

}  // namespace

std::string ServerListDocument(std::string_view query, const World& world, const GameAddress& address) {
    if (Outdated(query, world.MinimumProtocol())) {
        Json answer = Json::object();
        answer["error_code"] = kOutdated;
        answer["error_msg"] = "This version of the game is too old.";
        return DumpJson(answer);
    }
    Json rooms = Json::array();
    int online = 0;
    for (const auto& room : world.Rooms()) {
        Json entry = Json::object();
        entry["id"] = room->Settings().Id;
        entry["type"] = room->Settings().Type;
        entry["online"] = room->Online();
        rooms.push_back(std::move(entry));
        online += room->Online();
    }
    Json server = Json::object();
    server["server_id"] = kServerId;
    server["cluster"] = kClusterEu;
    server["protocol"] = kProtocolVersion;
    server["host"] = address.Host;
    server["ip"] = address.Host;
    server["port"] = address.Port;
    // Plain only: this server has no certificate, so there is no secure address.
    server["ws"] = fmt::format("ws://{}:{}/", address.Host, address.WebSocketPort);
    server["online"] = online;
    server["rooms"] = std::move(rooms);
    Json cluster = Json::object();
    // `server` is moved from here, so all its fields must be set before this. The id serves as a
    // text key, "1", as well as the number in `server_id`.
    cluster["servers"][std::to_string(kServerId)] = std::move(server);
    Json list = Json::object();
    list["clusters"]["eu"] = std::move(cluster);
    if (address.ChatPort != 0) {
        list["chat"]["uri"] = fmt::format("ws://{}:{}/", address.Host, address.ChatPort);
        list["chat"]["rooms"] = ChatServer::RoomsText();
    }
    list["ads"] = "none";
    return DumpJson(list);
}

}  // namespace Mitosa::DevServer
