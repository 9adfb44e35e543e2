// GET requests over HTTPS (and plain HTTP, for servers on this machine), completed on the main thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Mitosa {

class FrameScheduler;

/// How a request ended.
enum class HttpState : std::uint8_t {
    Finished,            ///< a reply arrived, whatever its status
    Failed,              ///< any other error: refused, unresolved, a certificate that did not verify
    Aborted,             ///< its owner aborted it
    ConnectionTimedOut,  ///< no connection within the connect time-out
    TimedOut,            ///< connected, but the whole request took longer than its time-out
};

struct HttpResponse {
    HttpState State = HttpState::Failed;
    int StatusCode = 0;  ///< when Finished
    std::string Body;    ///< when Finished
    std::string Error;   ///< when Failed or timed out
};

struct HttpOptions {
    /// The authority to trust in place of the system's, as a PEM file; empty for the system's. The certificate chain
    /// and the host name are always verified.
    std::string CaFile;
    std::chrono::milliseconds ConnectTimeout{10000};
    std::chrono::milliseconds Timeout{30000};
    /// A longer reply fails, so that a broken server cannot fill the memory.
    std::size_t MaxBodyBytes = 8 * 1024 * 1024;
};

/// The owner's hold on a request in flight. Dropping it cancels the request and its completion is never called;
/// `Abort` cancels it and the completion is called with `Aborted`. Main thread only.
class HttpRequest {
public:
    struct Transfer;

    HttpRequest() = default;
    explicit HttpRequest(std::shared_ptr<Transfer> transfer);
    HttpRequest(HttpRequest&& other) noexcept = default;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    ~HttpRequest();

    void Abort();
    /// Not yet completed, and neither aborted nor dropped.
    bool IsPending() const;

private:
    void Drop();
    std::shared_ptr<Transfer> _transfer;
};

/// One per engine (`Services::Get<HttpsClient>()`), made after the frame scheduler and ended before it. Requests
/// run on a thread of its own; each opens a fresh connection that is not kept alive, asks that nothing be cached,
/// and delivers its completion at the next frame. Ending the client cancels what is in flight and joins the thread.
class HttpsClient {
public:
    HttpsClient();
    ~HttpsClient();
    HttpsClient(const HttpsClient&) = delete;
    HttpsClient& operator=(const HttpsClient&) = delete;

    static HttpsClient& Current();

    /// Starts a GET of an https:// or http:// address. `done` runs once on the main thread, unless the returned
    /// request is dropped first.
    HttpRequest Get(std::string url, HttpOptions options, std::function<void(HttpResponse)> done);

private:
    void Work();

    struct Waker;
    friend struct HttpRequest::Transfer;

    FrameScheduler* _scheduler;
    std::shared_ptr<Waker> _waker;
    std::mutex _lock;
    std::vector<std::shared_ptr<HttpRequest::Transfer>> _incoming;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace Mitosa
