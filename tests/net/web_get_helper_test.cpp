/*
 * Sends requests through `WebGetHelper` to scripted servers on loopback and checks which callback
 * runs, with what text and how often. `Fetch` starts one request and steps the engine until a
 * callback has reported, then expects nothing to be left in flight. The last test works without
 * it, since its requests must never report at all. The fixture trusts the test authority, so
 * secure requests can succeed unless a test clears that setting.
 */
#include "net/web/web_get_helper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/services.h"
#include "engine/scene/engine.h"
#include "net/web/web_settings.h"
#include "web_get_server.h"

namespace Mitosa::Net {
namespace {

using Testing::ScriptedWebServer;

class WebGetHelperTest : public testing::Test {
protected:
    WebGetHelperTest() { Services::Get<WebSettings>().CaFile = ScriptedWebServer::TrustedAuthority(); }

    /// Runs frames until `done` holds, for at most a few seconds of the machine's time.
    bool PumpUntil(const std::function<bool()>& done) {
        // Real time, because frames of zero length do not move the virtual clock.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the first frame, so one that already holds costs no step.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            _engine->Step(0.0);
        }
        return true;
    }

    // The optionals tell a callback that never ran from one that brought an empty string. `Calls`
    // counts both callbacks together, so a request that reported success and error would show 2.
    struct Outcome {
        std::optional<std::string> Text;
        std::optional<std::string> Error;
        int Calls = 0;
    };

    /// Runs one request to its end.
    Outcome Fetch(const std::string& url) {
        // Shared with the callbacks, so that one running after the wait has given up still writes
        // to living memory.
        auto outcome = std::make_shared<Outcome>();
        WebGetHelper::Request(
            url,
            [outcome](const std::string& text) {
                outcome->Text = text;
                ++outcome->Calls;
            },
            [outcome](const std::string& error) {
                outcome->Error = error;
                ++outcome->Calls;
            });
        EXPECT_TRUE(PumpUntil([&] { return outcome->Calls > 0; })) << url;
        EXPECT_EQ(WebGetHelper::InFlight(), 0U);
        return *outcome;
    }

    std::unique_ptr<Engine> _engine = std::make_unique<Engine>(EngineOptions{.VirtualClock = true});
};

TEST_F(WebGetHelperTest, HandsOverTheTextOfASuccessAndDescribesEverythingElse) {
    // Both plain cases ask for the same page and differ only by their place in the script, so they
    // must stay in this order.
    ScriptedWebServer plain({{.Status = 200, .Body = "plain text"}, {.Status = 404, .Body = "missing"}});
    ScriptedWebServer secure({{.Status = 204}}, "localhost");
    // The scripts of the two refused servers are empty because no request gets past the handshake.
    ScriptedWebServer stranger({}, "stranger");
    ScriptedWebServer elsewhere({}, "elsewhere");
    struct Case {
        const char* Name;
        std::string Url;
        std::optional<std::string> Text;
        const char* ErrorSays;
    };
    // A 204 counts as a success with an empty text. "onnect" matches the word with a capital or a
    // small first letter.
    const Case cases[] = {
        {"a plain page", plain.Base() + "page", "plain text", nullptr},
        {"another status", plain.Base() + "page", std::nullopt, "HTTP status 404"},
        {"a secure page", secure.Base(), "", nullptr},
        {"another authority", stranger.Base(), std::nullopt, "certificate"},
        {"another host", elsewhere.Base(), std::nullopt, "host name"},
        {"nobody listening", "http://127.0.0.1:1/", std::nullopt, "onnect"},
    };
    for (const Case& test : cases) {
        const Outcome outcome = Fetch(test.Url);
        EXPECT_EQ(outcome.Calls, 1) << test.Name;
        EXPECT_EQ(outcome.Text, test.Text) << test.Name;
        // A null `ErrorSays` marks a case that must succeed and leave the error callback unused.
        if (test.ErrorSays) {
            ASSERT_TRUE(outcome.Error) << test.Name;
            EXPECT_NE(outcome.Error->find(test.ErrorSays), std::string::npos) << test.Name << ": " << *outcome.Error;
        } else {
            EXPECT_FALSE(outcome.Error) << test.Name << ": " << outcome.Error.value_or("");
        }
    }
    EXPECT_EQ(plain.Targets(), (std::vector<std::string>{"/page", "/page"}));
}

TEST_F(WebGetHelperTest, TheSystemsAuthoritiesDoNotVouchForTheTestCertificate) {
    Services::Get<WebSettings>().CaFile.clear();
    // This certificate does name the right host, so only its authority can be the reason for the
    // refusal.
    ScriptedWebServer secure({{.Status = 200, .Body = "x"}}, "localhost");
    const Outcome outcome = Fetch(secure.Base());
    ASSERT_TRUE(outcome.Error);
    EXPECT_NE(outcome.Error->find("certificate"), std::string::npos) << *outcome.Error;
}

TEST_F(WebGetHelperTest, ACancelledOrUnfinishedRequestNeverCallsBack) {
    ScriptedWebServer silent({{.Silent = true}});
    int calls = 0;
    // Serves as success and error callback alike, so that any report is counted. It refers to the
    // local `calls`, which is why the engine is ended inside the test.
    const auto count = [&](const std::string&) { ++calls; };
    DisposableHandle cancelled = WebGetHelper::Request(silent.Base(), count, count);
    // Dropping the handle does not cancel: this one runs on until the engine ends.
    WebGetHelper::Request(silent.Base(), count, count);
    // Waits until the server has read both requests, so that the cancellation meets one that is
    // really under way.
    ASSERT_TRUE(PumpUntil([&] { return silent.Targets().size() == 2; }));
    EXPECT_EQ(WebGetHelper::InFlight(), 2U);
    cancelled.Dispose();
    // The count drops as soon as the handle is disposed, with no frame in between.
    EXPECT_EQ(WebGetHelper::InFlight(), 1U);
    _engine->Step(0.0, 3);
    // Ends the engine with the second request still open; this must not run its callbacks either.
    _engine.reset();
    EXPECT_EQ(calls, 0);
    cancelled.Dispose();  // after the end of the engine: nothing left to do
}

}  // namespace
}  // namespace Mitosa::Net
