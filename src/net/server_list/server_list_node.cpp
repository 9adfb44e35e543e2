/*
 * Fetches the server list again and again and publishes either the list or a state with the
 * seconds left until the next try. `Tick` runs `_refreshTimerOnce` down and starts a request,
 * whose reply passes through `OnReply` and, when the status is OK, `ReadList`; failures end in
 * `CountDown`. The timer steers it all: above 0 it waits, at 0 the next tick fetches, and below 0
 * fetching rests until a disconnect sets it to 0. While `_httpRequest` is held the timer stands
 * still, so one request runs at a time.
 */
#include "net/server_list/server_list_node.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/app/application_settings.h"
#include "core/app/application_util.h"
#include "core/app/config.h"
#include "engine/base/enum.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "foundation/rx/timers.h"
#include "net/server_list/server_list_settings.h"
#include "net/web/web_settings.h"

namespace Mitosa::Net {
namespace {

constexpr double kCountDownPeriod = 1.0;

/// An integer in text, as the server writes its error codes; anything unreadable is 0.
int ReadErrorCode(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return 0;
    // Cuts the blanks at both ends: " 12\r\n" becomes "12". The text has a non-blank character at
    // this point, so the second search always finds one.
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    // `std::from_chars` takes a minus sign but no plus, so one plus is dropped here: "+7" gives 7,
    // while "++7" gives 0.
    if (text.starts_with('+')) text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up, so "12abc" gives 0 and not 12. A number too large for an
    // `int` gives 0 as well.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

// Rounds to the nearest second, and halves to the even one in the default rounding mode: 4.6 gives
// 5, 2.5 gives 2. `CountDown` uses it both for the number of firings and for the seconds it
// publishes.
int ServerListNode::SecondsToRefresh() const {
    return static_cast<int>(std::nearbyint(_refreshTimerOnce));
}

void ServerListNode::OnConstruct() {
    const auto* application = Core::ApplicationSettings::Instance();
    _address = ServerListAddress(Services::Get<ServerListSettings>().Endpoint, Core::Config::PROTOCOL_VERSION,
                                 EnumName(Core::ApplicationUtil::Platform()),
                                 application ? application->Version() : std::string(),
                                 application ? application->BuildNumber() : 0);
}

void ServerListNode::OnAfterActivate() {
    // The countdown ends with the activation; the slot itself stays usable for the next one.
    DeactivateDisposables.Add(MakeDisposable([this] { _retryVerbose.Set({}); }));
    _networkModel->OnDisconnected
        .Subscribe([this](DisconnectReason reason) {
            // For these two reasons the wait is cut short, or fetching that had stopped starts
            // again, at the next tick. Other reasons leave the timer as it is.
            if (reason == DisconnectReason::CloseCalled || reason == DisconnectReason::Timeout) {
                _refreshTimerOnce = 0.0F;
            }
        })
        .AddTo(DeactivateDisposables);
}

// A reply may come after the node is gone. Its callback holds only a weak pointer to `_self`, so
// nulling the node pointer and then letting go of it makes the check in `Fetch` fail, and
// `OnReply` is not called on a dead node.
void ServerListNode::OnDispose() {
    *_self = nullptr;
    _self.reset();
    _httpRequest.reset();
    _retryVerbose.Dispose();
}

void ServerListNode::Tick(float /*deltaTime*/, float unscaledDeltaTime) {
    if (_httpRequest) return;
    if (_refreshTimerOnce < 0.0F) return;
    // One long frame takes off no more than `kLongestStep`. Unscaled time keeps the wait
    // independent of the game's time scale.
    _refreshTimerOnce -= std::min(unscaledDeltaTime, kLongestStep);
    if (_refreshTimerOnce > 0.0F) return;
    // Set before the request, so a reply that chooses no delay of its own is followed by the full
    // period. It starts to run only when the reply has cleared `_httpRequest`.
    _refreshTimerOnce = kRefreshSeconds;
    // The old countdown has to end before `Requesting` is published, or its next firing would
    // overwrite that state.
    _retryVerbose.Set({});
    _serverListModel->ServerListState.SetValue(ServerListState(ServerListStateEnum::Requesting, 0));
    Fetch();
}

void ServerListNode::Fetch() {
    _httpRequest = HttpsClient::Current().Get(_address, Services::Get<WebSettings>().Options(),
                                              [self = std::weak_ptr<ServerListNode*>(_self)](HttpResponse response) {
                                                  const auto node = self.lock();
                                                  if (node && *node) (*node)->OnReply(std::move(response));
                                              });
}

void ServerListNode::OnReply(HttpResponse response) {
    // The body is the response's own; the request can go before it is read.
    _httpRequest.reset();
    switch (response.State) {
        case HttpState::Finished:
            if (response.StatusCode == kStatusOk) {
                ReadList(response.Body);
            } else {
                CountDown(ServerListStateEnum::Error,
                          fmt::format("Error getting Server List ({}).", response.StatusCode));
            }
            return;
        case HttpState::Failed:
            Log::Warning("The server list could not be fetched: {}", response.Error);
            CountDown(ServerListStateEnum::Error, std::string(kFetchFailedMessage));
            return;
        case HttpState::Aborted:
        case HttpState::ConnectionTimedOut:
        case HttpState::TimedOut:
            // Replaces the period set in `Tick`. It has to come before `CountDown`, which works
            // out its number of firings from this timer.
            _refreshTimerOnce = kRetryAfterNoConnection;
            CountDown(ServerListStateEnum::Error, std::string(kNoConnectionMessage));
            return;
    }
}

void ServerListNode::ReadList(const std::string& body) {
    auto read = ReadServerList(body);
    if (auto* reason = std::get_if<std::string>(&read)) {
        Log::Error("The server list cannot be read: {}", *reason);
        CountDown(ServerListStateEnum::Error, "Error parsing config");
        return;
    }
    try {
        auto list = std::make_shared<ServerListConfig>(std::move(std::get<ServerListConfig>(read)));
        // An error code goes before everything else in the list: the clusters are not looked at
        // when there is one.
        if (list->ErrorCode) {
            if (ReadErrorCode(*list->ErrorCode) == kNeedUpdateCode) {
                _serverListModel->ServerListState.SetValue(ServerListState(ServerListStateEnum::NeedUpdate, 0));
                _serverListModel->GameVersionOutdated.Execute();
                // A negative timer makes `Tick` return early, so an outdated client stops asking;
                // the disconnect handler in `OnAfterActivate` can start it again.
                _refreshTimerOnce = -1.0F;
            } else if (list->ErrorMessage && !list->ErrorMessage->empty()) {
                CountDown(ServerListStateEnum::Error, *list->ErrorMessage);
            }
            return;
        }
        if (list->Clusters.empty()) {
            CountDown(ServerListStateEnum::NoServers, {});
            return;
        }
        // Has to run before the list is published: the observers then get the finished list, and
        // the pointer is moved away in the next step.
        list->PostProcess();
        _serverListModel->ServerList.SetValue(std::move(list));
        _serverListModel->ServerListState.SetValue(ServerListState(ServerListStateEnum::Success, 0));
    } catch (...) {
        Log::Exception();
        CountDown(ServerListStateEnum::Error, "Unknown Error");
    }
}

// Publishes the state once a second with the seconds left. The number of firings is fixed at the
// start, so 9.6 seconds left gives 10, but the seconds shown are read from the timer at each
// firing. Setting `_retryVerbose` replaces the countdown that ran before.
void ServerListNode::CountDown(ServerListStateEnum type, std::string message) {
    const int firings = SecondsToRefresh();
    // Half a second or less rounds to 0, and a negative timer gives no firings either; then a
    // running countdown is ended and no new one started.
    if (firings <= 0) {
        _retryVerbose.Set({});
        return;
    }
    _retryVerbose.Set(Rx::Interval(kCountDownPeriod, true, TimeKind::Unscaled)
                          .Take(firings)
                          .Subscribe([this, type, message = std::move(message)] {
                              _serverListModel->ServerListState.SetValue(
                                  ServerListState(type, SecondsToRefresh(), message));
                          }));
}

}  // namespace Mitosa::Net
