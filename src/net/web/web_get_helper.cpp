/*
 * Runs text downloads and reports each reply to one of two callbacks, chosen by its state and
 * status code. Request stores the running request under a number and returns a handle that knows
 * only this number; disposing it erases the entry and so drops the request. A reply erases its own
 * entry before delivery, so InFlight no longer counts it when the callback runs.
 */
#include "net/web/web_get_helper.h"

#include <cstdint>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/io/net/https_client.h"
#include "net/web/web_settings.h"

namespace Mitosa::Net {
namespace {

constexpr int kFirstSuccess = 200;
// The upper bound is exclusive: 200 and 299 succeed, while 300 and 404 go to the error callback.
constexpr int kPastSuccess = 300;

/// The engine's requests in flight. It is made after the web client, so it ends first: what it still holds is
/// dropped, and dropped requests never call back.
class WebGetRequests {
public:
    WebGetRequests() : _client(&HttpsClient::Current()) {}

    std::uint64_t Start(std::string url, WebGetHelper::TextCallback callback,
                        WebGetHelper::TextCallback errorCallback) {
        // Numbers start at 1 and are not reused, so a handle kept after its request has finished
        // cannot cancel a newer one.
        const std::uint64_t id = ++_lastId;
        HttpRequest request = _client->Get(std::move(url), Services::Get<WebSettings>().Options(),
                                           [this, id, callback = std::move(callback),
                                            errorCallback = std::move(errorCallback)](HttpResponse response) {
                                               // The entry goes before the callbacks run: they may start or cancel
                                               // other requests.
                                               _requests.erase(id);
                                               Deliver(std::move(response), callback, errorCallback);
                                           });
        // The stored object keeps the request alive; letting it go out of scope here would drop
        // the request without a callback.
        _requests.emplace(id, std::move(request));
        return id;
    }

    // Erasing a number that is no longer present does nothing, so disposing a handle after the
    // reply is harmless.
    void Cancel(std::uint64_t id) { _requests.erase(id); }
    std::size_t Count() const { return _requests.size(); }

private:
    static void Deliver(HttpResponse response, const WebGetHelper::TextCallback& callback,
                        const WebGetHelper::TextCallback& errorCallback) {
        // Both tests are needed: the status code counts only when the exchange finished. An empty
        // callback is skipped, and the outcome then goes unreported.
        if (response.State == HttpState::Finished && response.StatusCode >= kFirstSuccess &&
            response.StatusCode < kPastSuccess) {
            if (callback) CallGuarded([&] { callback(response.Body); });
            return;
        }
        if (errorCallback) CallGuarded([&] { errorCallback(Describe(response)); });
    }

    static std::string Describe(const HttpResponse& response) {
        switch (response.State) {
            case HttpState::Finished:
                // Reached only for a status outside the success range, for example "HTTP status
                // 404".
                return fmt::format("HTTP status {}", response.StatusCode);
            case HttpState::Aborted:
                return "The request was aborted";
            case HttpState::Failed:
            case HttpState::ConnectionTimedOut:
            case HttpState::TimedOut:
                break;
        }
        // Failures and both kinds of timeout share the client's own error text, with a fixed
        // sentence when it is empty, so the error callback never gets an empty message.
        return response.Error.empty() ? std::string("The request failed") : response.Error;
    }

    HttpsClient* _client;
    std::uint64_t _lastId = 0;
    std::unordered_map<std::uint64_t, HttpRequest> _requests;
};

}  // namespace

DisposableHandle WebGetHelper::Request(std::string url, TextCallback callback, TextCallback errorCallback) {
    WebGetRequests& requests = Services::Get<WebGetRequests>();
    const std::uint64_t id = requests.Start(std::move(url), std::move(callback), std::move(errorCallback));
    // The handle captures the number rather than a reference to the requests, which lets it
    // outlive them.
    return MakeDisposable([id] {
        // After the end of the engine there is nothing left to cancel.
        if (auto* running = Services::Find<WebGetRequests>()) running->Cancel(id);
    });
}

std::size_t WebGetHelper::InFlight() {
    const auto* requests = Services::Find<WebGetRequests>();
    return requests ? requests->Count() : 0;
}

}  // namespace Mitosa::Net
