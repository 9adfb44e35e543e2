// Fetches the server list again and again, and publishes each outcome.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/nodes/node.h"
#include "engine/io/net/https_client.h"
#include "foundation/rx/serial_disposable.h"
#include "model/room/network_model.h"
#include "model/room/server_list_model.h"

namespace Mitosa::Net {

/// Fetches the list at its first tick and then `kRefreshSeconds` after each reply (`kRetryAfterNoConnection` after
/// a request that found no server or timed out), counting unscaled time at most `kLongestStep` a frame and not at
/// all while a request is in flight. Each outcome is published in `ServerListModel`: Requesting at each fetch, then
/// Success (with the list, set first), an Error or NoServers with a countdown of the seconds left, or NeedUpdate,
/// which stops the fetching. A connection that was closed on request or timed out makes it fetch at the next tick,
/// even after NeedUpdate. Nothing it does throws into the tree; a reply that comes after the node has ended is
/// dropped unseen.
class ServerListNode final : public Core::Node {
public:
    static constexpr float kRefreshSeconds = 10.0F;
    static constexpr float kRetryAfterNoConnection = 5.0F;
    static constexpr float kLongestStep = 0.1F;
    /// The `error_code` of an outdated client.
    static constexpr int kNeedUpdateCode = 100;
    static constexpr int kStatusOk = 200;
    /// The messages of the two errors of a list that could not be had at all; the menu says them in the player's
    /// language.
    static constexpr std::string_view kFetchFailedMessage = "Error getting Server List. Retry in";
    static constexpr std::string_view kNoConnectionMessage = "No connection to server. Retry in";

    /// Seconds until the next fetch, to the nearest whole second (halves to even); -1 once stopped.
    int SecondsToRefresh() const;
    const std::string& Address() const { return _address; }
    bool IsRequesting() const { return _httpRequest.has_value(); }

    void Tick(float deltaTime, float unscaledDeltaTime) override;

protected:
    void OnConstruct() override;
    void OnAfterActivate() override;
    void OnDispose() override;

private:
    void Fetch();
    void OnReply(HttpResponse response);
    void ReadList(const std::string& body);
    /// Publishes (type, seconds left, message) now and then once a second, as many times as there were whole
    /// seconds left at the start.
    void CountDown(ServerListStateEnum type, std::string message);

    Injected<Model::NetworkModel> _networkModel;
    Injected<Model::ServerListModel> _serverListModel;

    /// 0 fetches at the next tick; below 0 stops.
    float _refreshTimerOnce = 0.0F;
    std::string _address;
    Rx::SerialDisposable _retryVerbose;
    std::optional<HttpRequest> _httpRequest;
    /// Held only by the node: a completion that finds it gone belongs to a node that has ended.
    std::shared_ptr<ServerListNode*> _self = std::make_shared<ServerListNode*>(this);

    REFLECT_INJECTABLE(ServerListNode, (Core::Node), (), (), (_networkModel, _serverListModel))
};

}  // namespace Mitosa::Net
