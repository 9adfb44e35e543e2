/*
 * Runs the HTTPS client against small servers on the loopback interface and checks its answers,
 * failures, time limits and cancellation. A request starts with Get(), and its callback arrives
 * only while the test pumps the engine, so every wait goes through PumpUntil. The server notes a
 * request's head before it answers, which lets a test wait until a request has really arrived. The
 * returned handle owns the request: aborting it still calls back, while dropping it or ending the
 * engine does not.
 */
#include "engine/io/net/https_client.h"

#include <gtest/gtest.h>

#include <boost/asio/read_until.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include <optional>

#include "loopback.h"
#include "test_tls.h"

namespace Mitosa {
namespace {

using namespace std::chrono_literals;
using Testing::LoopbackServer;
namespace asio = boost::asio;
using Tcp = asio::ip::tcp;

/// What the server answers: a status and a body, or nothing at all until the client leaves.
struct Reply {
    int Status = 200;
    std::string Body;
    bool Silent = false;
};

/// Serves one request per connection, over TLS with `certificate` unless it is empty, and keeps the requests' heads.
class WebServer {
public:
    WebServer(std::string certificate, Reply reply)
        : _server([this, certificate = std::move(certificate), reply = std::move(reply)](Tcp::socket& socket) {
              if (certificate.empty()) {
                  Serve(socket, reply);
                  return;
              }
              auto tls = Testing::ServerTls(certificate);
              // The stream refers to the socket and does not own it, and it needs the TLS context
              // for as long as it lives, so the context is declared first.
              asio::ssl::stream<Tcp::socket&> secure(socket, tls);
              // Throws when the client rejects the certificate, so such a connection never gets as
              // far as a recorded request.
              secure.handshake(asio::ssl::stream_base::server);
              Serve(secure, reply);
          }) {}

    std::string Url(std::string_view scheme, std::string_view host = "localhost") const {
        return fmt::format("{}://{}:{}/serverlist.php?bundleCode=19", scheme, host, _server.Port());
    }
    LoopbackServer& Server() { return _server; }
    std::vector<std::string> Requests() {
        // The handler may append while a test polls, so the list is copied under the lock.
        const std::lock_guard lock(_lock);
        return _requests;
    }

private:
    // A template, since the plain socket and the TLS stream share no base class but read and write
    // alike.
    template <class Stream>
    void Serve(Stream& stream, const Reply& reply) {
        asio::streambuf head;
        asio::read_until(stream, head, "\r\n\r\n");
        {
            const std::lock_guard lock(_lock);
            _requests.emplace_back(asio::buffers_begin(head.data()), asio::buffers_end(head.data()));
        }
        if (reply.Silent) {
            // Reads and drops bytes until the client closes. The overload with an error code is
            // used because the close is the expected end here, not an exception.
            std::array<char, 256> ignored{};
            boost::system::error_code error;
            while (!error) stream.read_some(asio::buffer(ignored), error);
            return;
        }
        // The length tells the client where the body ends. The words after the status carry no
        // meaning.
        const std::string response = fmt::format("HTTP/1.1 {} Whatever\r\nContent-Length: {}\r\n\r\n{}", reply.Status,
                                                 reply.Body.size(), reply.Body);
        asio::write(stream, asio::buffer(response));
    }

    std::mutex _lock;
    std::vector<std::string> _requests;
    // Declared last, so that the lock and the list exist before the handler can run and are
    // destroyed only after the server is gone.
    LoopbackServer _server;
};

class HttpsClientTest : public Testing::NetTest {
protected:
    /// Runs one request to its end.
    HttpResponse Fetch(const std::string& url, HttpOptions options = {.CaFile = Testing::TrustedAuthority()}) {
        std::optional<HttpResponse> result;
        HttpRequest request =
            HttpsClient::Current().Get(url, options, [&](HttpResponse response) { result = std::move(response); });
        // Get() must not call back before it returns, not even for a failure found early, such as
        // an unknown scheme.
        EXPECT_TRUE(request.IsPending());
        EXPECT_TRUE(PumpUntil([&] { return result.has_value(); })) << url;
        EXPECT_FALSE(request.IsPending());
        // If the wait ran out there is no result. The test has failed by then, and an empty
        // response lets it go on without reading an empty optional.
        return result.value_or(HttpResponse{});
    }
};

TEST_F(HttpsClientTest, FetchesWithAFreshConnectionAndNoCaching) {
    WebServer secure("localhost", {.Status = 200, .Body = R"({"clusters":{}})"});
    WebServer failing("", {.Status = 500, .Body = "oops"});
    // Two rounds, so that a connection kept open or a cached answer would show as fewer than two
    // accepted connections.
    for (int i = 0; i < 2; ++i) {
        const HttpResponse response = Fetch(secure.Url("https"));
        EXPECT_EQ(response.State, HttpState::Finished) << response.Error;
        EXPECT_EQ(response.StatusCode, 200);
        EXPECT_EQ(response.Body, R"({"clusters":{}})");
    }
    EXPECT_EQ(secure.Server().Accepted(), 2) << "no connection is kept alive";
    const auto requests = secure.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].starts_with("GET /serverlist.php?bundleCode=19 HTTP/1.1\r\n")) << requests[0];
    for (const char* header : {"Cache-Control: no-cache", "Pragma: no-cache", "Connection: close"}) {
        EXPECT_NE(requests[0].find(header), std::string::npos) << header;
    }

    // An error status is still a complete answer: the state is Finished and the body is kept.
    // Failed is for requests that got no usable answer.
    const HttpResponse error = Fetch(failing.Url("http", "127.0.0.1"));
    EXPECT_EQ(error.State, HttpState::Finished) << error.Error;
    EXPECT_EQ(error.StatusCode, 500);
    EXPECT_EQ(error.Body, "oops");
}

TEST_F(HttpsClientTest, FailsWhatItCannotVerifyOrReach) {
    // The first two servers each have one thing wrong with their certificate: its authority or its
    // host name. The third is fine with the test authority, so it fails below only because of the
    // options it is fetched with.
    WebServer stranger("stranger", {});
    WebServer elsewhere("elsewhere", {});
    WebServer trusted("localhost", {});
    WebServer large("", {.Body = std::string(2000, 'x')});
    struct Case {
        const char* Name;
        std::string Url;
        HttpOptions Options;
        const char* Says;
    };
    const std::string authority = Testing::TrustedAuthority();
    const Case cases[] = {
        {"another authority", stranger.Url("https"), {.CaFile = authority}, "certificate problem"},
        {"another host", elsewhere.Url("https"), {.CaFile = authority}, "host name"},
        {"the system's authorities", trusted.Url("https"), {}, "certificate problem"},
        {"a missing authority file", trusted.Url("https"), {.CaFile = "/nonexistent/ca.pem"}, "certificate file"},
        {"refused", fmt::format("https://127.0.0.1:{}/", Testing::RefusingPort()), {.CaFile = authority}, "connect"},
        {"another scheme", "ftp://localhost/", {}, "ftp"},
        {"too large", large.Url("http"), {.MaxBodyBytes = 1000}, "too large"},
    };
    for (const auto& test : cases) {
        const HttpResponse response = Fetch(test.Url, test.Options);
        EXPECT_EQ(response.State, HttpState::Failed) << test.Name;
        EXPECT_FALSE(response.Error.empty()) << test.Name;
        EXPECT_NE(response.Error.find(test.Says), std::string::npos) << test.Name << ": " << response.Error;
        // Holds for the oversized body as well, although that server did answer with 200: 2000
        // bytes against a limit of 1000 fail the request as a whole.
        EXPECT_EQ(response.StatusCode, 0) << test.Name;
    }
}

TEST_F(HttpsClientTest, TimesOutAbortsAndForgetsADroppedRequest) {
    WebServer silent("localhost", {.Silent = true});
    // Long enough for the handshake on a busy machine, so that the time runs out while the reply is awaited.
    const HttpResponse late = Fetch(silent.Url("https"), {.CaFile = Testing::TrustedAuthority(), .Timeout = 3s});
    EXPECT_EQ(late.State, HttpState::TimedOut) << late.Error;

    std::optional<HttpResponse> aborted;
    HttpRequest request = HttpsClient::Current().Get(silent.Url("https"), {.CaFile = Testing::TrustedAuthority()},
                                                     [&](HttpResponse response) { aborted = std::move(response); });
    // The request that timed out was the first, so the count of two means that this one has
    // reached the server and the abort hits it while it awaits the reply.
    ASSERT_TRUE(PumpUntil([&] { return silent.Requests().size() == 2; }));
    request.Abort();
    // The handle stops being pending at once, but the callback with Aborted comes later, during
    // the pump.
    EXPECT_FALSE(request.IsPending());
    ASSERT_TRUE(PumpUntil([&] { return aborted.has_value(); }));
    EXPECT_EQ(aborted->State, HttpState::Aborted);

    // A dropped request closes its connection and never calls back.
    int calls = 0;
    {
        HttpRequest dropped = HttpsClient::Current().Get(silent.Url("https"), {.CaFile = Testing::TrustedAuthority()},
                                                         [&](HttpResponse) { ++calls; });
        ASSERT_TRUE(PumpUntil([&] { return silent.Requests().size() == 3; }));
    }
    // The end of the scope dropped the handle. Waiting for the server to see no open connection
    // gives a stray callback time to show up before the count is checked.
    ASSERT_TRUE(PumpUntil([&] { return silent.Server().OpenConnections() == 0; }));
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpsClientTest, TheEndOfTheEngineCancelsWhatIsInFlight) {
    WebServer silent("localhost", {.Silent = true});
    int calls = 0;
    HttpRequest request = HttpsClient::Current().Get(silent.Url("https"), {.CaFile = Testing::TrustedAuthority()},
                                                     [&](HttpResponse) { ++calls; });
    ASSERT_TRUE(PumpUntil([&] { return silent.Requests().size() == 1; }));
    // Destroys the engine while the reply is still awaited. The callback must not run, neither
    // during this nor when the handle is used afterwards.
    _engine.reset();
    EXPECT_EQ(calls, 0);
    // The request outlives the engine, and dropping it then is harmless.
    request.Abort();
    request = {};
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace Mitosa
