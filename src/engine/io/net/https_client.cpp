/*
 * Runs GET requests on one worker thread through a curl multi handle and hands their outcomes back
 * through the frame scheduler. Get queues a transfer under a lock and wakes the worker, which
 * configures it, drives it and posts its response; Settle then calls the completion at most once.
 * The request handle, the worker and the posted closures share the transfer, so it lives until the
 * last of them lets go. Cancelling only sets a flag and wakes the worker, because the easy handles
 * belong to that thread. The client's destructor joins the worker before it frees the multi
 * handle.
 */
#include "engine/io/net/https_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>

#include "engine/base/frame_scheduler.h"
#include "engine/base/log.h"
#include "engine/base/services.h"

namespace Mitosa {

namespace {

// The longest sleep of one poll; a wake-up ends it sooner, so new requests do not wait for it.
constexpr int PollMilliseconds = 1000;

}  // namespace

/// Wakes the worker from any thread, for as long as the worker exists.
struct HttpsClient::Waker {
    // Held during the wake-up so that the client's destructor cannot free the multi handle in the
    // middle of it.
    std::mutex Lock;
    CURLM* Multi = nullptr;

    void Wake() {
        const std::lock_guard lock(Lock);
        if (Multi) curl_multi_wakeup(Multi);
    }
};

/// One request. `Done` and `Settled` belong to the main thread, the curl state to the worker.
struct HttpRequest::Transfer {
    std::function<void(HttpResponse)> Done;
    bool Settled = false;
    std::atomic<bool> CancelRequested = false;
    // Weak, so a request that outlives the client finds it expired and does not keep it alive.
    std::weak_ptr<HttpsClient::Waker> Waker;
    FrameScheduler* Scheduler = nullptr;

    std::string Url;
    HttpOptions Options;
    CURL* Easy = nullptr;
    curl_slist* Headers = nullptr;
    std::string Body;
    bool TooLarge = false;
    char ErrorText[CURL_ERROR_SIZE] = {};

    void RequestCancel() {
        // The flag is set before the wake-up, so the woken worker sees it.
        CancelRequested = true;
        if (const auto waker = Waker.lock()) waker->Wake();
    }

    /// Main thread: the first of the completion and an abort wins.
    void Settle(HttpResponse response) {
        if (Settled) return;
        Settled = true;
        // Moved out before the call: a completion may drop its own request, which clears Done, and
        // must not destroy the function that is running.
        const auto done = std::exchange(Done, {});
        if (done) done(std::move(response));
    }
};

namespace {

using Transfer = HttpRequest::Transfer;

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto& transfer = *static_cast<Transfer*>(target);
    const std::size_t bytes = size * count;
    // A body of exactly the limit passes. With a limit of 100 and 90 bytes held, 10 more are
    // appended, while 11 return 0, which makes curl end the transfer with a write error.
    if (transfer.Body.size() + bytes > transfer.Options.MaxBodyBytes) {
        transfer.TooLarge = true;
        return 0;
    }
    transfer.Body.append(data, bytes);
    return bytes;
}

/// Every request verifies the peer's chain and name; there is deliberately no way to switch that off.
bool Configure(Transfer& transfer) {
    CURL* easy = transfer.Easy;
    transfer.Headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
    transfer.Headers = curl_slist_append(transfer.Headers, "Pragma: no-cache");
    transfer.Headers = curl_slist_append(transfer.Headers, "Connection: close");
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, transfer.Url.c_str()) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L) == CURLE_OK;
    // Without this curl may use signals for time-outs, which does not suit a process with several
    // threads.
    ok &= curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L) == CURLE_OK;
    // Curl keeps the pointer and does not copy the list, so the list must live as long as the easy
    // handle.
    ok &= curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.Headers) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    if (!transfer.Options.CaFile.empty()) {
        ok &= curl_easy_setopt(easy, CURLOPT_CAINFO, transfer.Options.CaFile.c_str()) == CURLE_OK;
        // Clears the default folder of authorities, so that only the given file is trusted.
        ok &= curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr) == CURLE_OK;
    }
    ok &= curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                           static_cast<long>(transfer.Options.ConnectTimeout.count())) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(transfer.Options.Timeout.count())) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.ErrorText) == CURLE_OK;
    return ok;
}

HttpResponse Outcome(Transfer& transfer, CURLcode code) {
    HttpResponse response;
    // The buffer holds the more precise text, but curl may leave it empty; the general text for
    // the code then stands in.
    const std::string detail = transfer.ErrorText[0] ? transfer.ErrorText : curl_easy_strerror(code);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(transfer.Easy, CURLINFO_RESPONSE_CODE, &status);
        response.State = HttpState::Finished;
        response.StatusCode = static_cast<int>(status);
        response.Body = std::move(transfer.Body);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        curl_off_t connected = 0;
        curl_easy_getinfo(transfer.Easy, CURLINFO_CONNECT_TIME_T, &connected);
        // A connect time of zero means that no connection was made: zero gives ConnectionTimedOut,
        // 35000 microseconds gives TimedOut.
        response.State = connected == 0 ? HttpState::ConnectionTimedOut : HttpState::TimedOut;
        response.Error = detail;
    } else {
        response.State = HttpState::Failed;
        response.Error = transfer.TooLarge ? "The reply is too large" : detail;
    }
    return response;
}

// Works on a half-made transfer too, as both curl calls accept null. The easy handle goes first
// because it still refers to the headers.
void Release(Transfer& transfer) {
    curl_easy_cleanup(std::exchange(transfer.Easy, nullptr));
    curl_slist_free_all(std::exchange(transfer.Headers, nullptr));
}

}  // namespace

HttpRequest::HttpRequest(std::shared_ptr<Transfer> transfer) : _transfer(std::move(transfer)) {}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        Drop();
        _transfer = std::move(other._transfer);
    }
    return *this;
}

HttpRequest::~HttpRequest() {
    Drop();
}

void HttpRequest::Drop() {
    if (!_transfer) return;
    // Settled first, so a completion already posted to the main thread finds nothing left to do.
    _transfer->Settled = true;
    _transfer->Done = {};
    _transfer->RequestCancel();
    _transfer.reset();
}

void HttpRequest::Abort() {
    if (!IsPending()) return;
    if (_transfer->Waker.expired()) {
        // The engine has ended: there is no frame left to report in.
        Drop();
        return;
    }
    _transfer->RequestCancel();
    // The closure holds the transfer, so it can run after the handle is gone. If a reply was
    // posted as well, whichever runs first settles the request.
    _transfer->Scheduler->Post([transfer = _transfer] {
        HttpResponse response;
        response.State = HttpState::Aborted;
        transfer->Settle(std::move(response));
    });
}

bool HttpRequest::IsPending() const {
    return _transfer && !_transfer->Settled && !_transfer->CancelRequested;
}

HttpsClient::HttpsClient() : _scheduler(&FrameScheduler::Current()), _waker(std::make_shared<Waker>()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Set before the thread starts, so the worker can read it without the lock.
    _waker->Multi = curl_multi_init();
    _thread = std::thread([this] { Work(); });
}

HttpsClient::~HttpsClient() {
    {
        const std::lock_guard lock(_lock);
        _stopping = true;
    }
    _waker->Wake();
    _thread.join();
    CURLM* multi = nullptr;
    {
        // The worker has ended, but requests may still hold the waker for a moment; they find null
        // from here on.
        const std::lock_guard lock(_waker->Lock);
        multi = std::exchange(_waker->Multi, nullptr);
    }
    curl_multi_cleanup(multi);
    curl_global_cleanup();
}

HttpsClient& HttpsClient::Current() {
    return Services::Get<HttpsClient>();
}

HttpRequest HttpsClient::Get(std::string url, HttpOptions options, std::function<void(HttpResponse)> done) {
    auto transfer = std::make_shared<Transfer>();
    transfer->Done = std::move(done);
    transfer->Waker = _waker;
    transfer->Scheduler = _scheduler;
    transfer->Url = std::move(url);
    transfer->Options = std::move(options);
    {
        const std::lock_guard lock(_lock);
        _incoming.push_back(transfer);
    }
    _waker->Wake();
    return HttpRequest(std::move(transfer));
}

void HttpsClient::Work() {
    CURLM* multi = _waker->Multi;
    std::vector<std::shared_ptr<Transfer>> active;
    const auto post = [this](std::shared_ptr<Transfer> transfer, HttpResponse response) {
        _scheduler->Post([transfer = std::move(transfer), response = std::move(response)]() mutable {
            transfer->Settle(std::move(response));
        });
    };
    for (;;) {
        std::vector<std::shared_ptr<Transfer>> incoming;
        bool stopping = false;
        {
            const std::lock_guard lock(_lock);
            // Swapping keeps the lock short, so Get is not held up while requests are configured.
            incoming.swap(_incoming);
            stopping = _stopping;
        }
        if (stopping) break;

        for (auto& transfer : incoming) {
            if (transfer->CancelRequested) continue;
            transfer->Easy = curl_easy_init();
            // The order matters: a null handle stops the chain before Configure uses it.
            if (!transfer->Easy || !Configure(*transfer) || curl_multi_add_handle(multi, transfer->Easy) != CURLM_OK) {
                Release(*transfer);
                post(transfer, HttpResponse{.State = HttpState::Failed, .Error = "Could not start the request"});
                continue;
            }
            active.push_back(std::move(transfer));
        }

        // A cancelled request reports nothing from here: an abort has already posted its own completion.
        std::erase_if(active, [multi](const std::shared_ptr<Transfer>& transfer) {
            if (!transfer->CancelRequested) return false;
            curl_multi_remove_handle(multi, transfer->Easy);
            Release(*transfer);
            return true;
        });

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto found = std::find_if(active.begin(), active.end(), [&](const auto& transfer) {
                return transfer->Easy == message->easy_handle;
            });
            if (found == active.end()) continue;
            const std::shared_ptr<Transfer> transfer = *found;
            active.erase(found);
            // Must come before the handle is removed and released: the removal invalidates the
            // message, and the outcome still queries the handle.
            HttpResponse response = Outcome(*transfer, message->data.result);
            curl_multi_remove_handle(multi, transfer->Easy);
            Release(*transfer);
            post(transfer, std::move(response));
        }
        // A wake-up sent before this call makes it return at once, so a request queued since the
        // swap above is not left waiting.
        curl_multi_poll(multi, nullptr, 0, PollMilliseconds, nullptr);
    }
    // Requests cut off by the end of the client are released without a completion.
    for (const auto& transfer : active) {
        curl_multi_remove_handle(multi, transfer->Easy);
        Release(*transfer);
    }
}

}  // namespace Mitosa
