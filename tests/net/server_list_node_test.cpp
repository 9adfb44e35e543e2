/*
 * Runs a `ServerListNode` in a small node tree against web servers on loopback and checks the
 * states it publishes, the requests it sends and the time until its next fetch. `Launch` sets the
 * endpoint, builds new models and a new tree and starts recording states; the first fetch then
 * begins with the next frame. Frames of `kFrame` move the node's countdown, while frames of zero
 * length wait in real time for a reply. The models outlive the tree, so a test can still look at
 * them after the node has ended.
 */
#include "net/server_list/server_list_node.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/app/application_settings.h"
#include "core/nodes/node_tree.h"
#include "core/nodes/root_updater_node.h"
#include "devserver/dev_server.h"
#include "engine/base/frame_time.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_types.h"
#include "net/server_list/server_list_settings.h"
#include "net/web/web_settings.h"
#include "support/files.h"
#include "support/log_watch.h"
#include "web_get_server.h"

namespace Mitosa::Net {
namespace {

using namespace std::chrono_literals;
using Testing::ScriptedWebServer;
using Testing::WebReply;
using State = ServerListStateEnum;

// Tests that serve this list look at the resulting state or at whether a list was stored, not at
// its entries.
constexpr std::string_view kOneServer =
    R"({"clusters":{"eu":{"servers":{"4":{"server_id":4,"cluster":1,"protocol":19,"host":"127.0.0.1","port":9,)"
    R"("rooms":[{"id":11,"type":0},{"id":12,"type":1}]}}}},"chat":{"rooms":"eu"}})";

/// The shared models, which outlive the tree as the application's do.
struct Models {
    Model::NetworkModel Network;
    Model::ServerListModel ServerList;
};

class ListRoot final : public Core::RootUpdaterNode {
public:
    explicit ListRoot(Models& models) : _models(&models) {}

    ServerListNode* List = nullptr;

protected:
    void OnConstruct() override {
        // Both models are registered before the node is added, so they are already there when the
        // child looks for them.
        RegisterInChildren<Model::NetworkModel>(&_models->Network);
        RegisterInChildren<Model::ServerListModel>(&_models->ServerList);
        auto list = std::make_unique<ServerListNode>();
        // The pointer is taken before the move gives ownership to the tree; it dangles once the
        // root is reset.
        List = list.get();
        AddNode(std::move(list));
    }

private:
    Models* _models;
    REFLECT_INJECTABLE(ListRoot, (Core::RootUpdaterNode), (), (), ())
};

class ServerListNodeTest : public testing::Test {
protected:
    static constexpr double kFrame = 0.1;

    // Member initializers run before this body, so the engine already exists when its settings are
    // changed.
    ServerListNodeTest() { Services::Get<WebSettings>().CaFile = ScriptedWebServer::TrustedAuthority(); }

    ~ServerListNodeTest() override {
        // The node goes first, while the engine, the models and `_published` still exist. Left to
        // member order, `_published` would be destroyed before the tree whose states it records.
        _root.reset();
        _engine.reset();
    }

    void Launch(std::string endpoint) {
        Services::Get<ServerListSettings>().Endpoint = std::move(endpoint);
        // The old tree must end before its models are replaced, because `ListRoot` keeps a bare
        // pointer to them.
        _root.reset();
        _models = std::make_unique<Models>();
        _root = Core::MakeNode<ListRoot>(*_models);
        Task<> start = Core::NodeTree::InitNodes(_root.get());
        // Initialization has to complete without a frame being run. A failed ASSERT leaves only
        // this helper, not the calling test.
        ASSERT_TRUE(start.IsCompleted());
        start.Result();
        _models->ServerList.ServerListState.Subscribe(
            [this](const ServerListState& state) { _published.push_back(state); });
        // Drops whatever arrived while subscribing, so that `_published` holds only what follows
        // the launch.
        _published.clear();
    }

    ServerListNode& List() const { return *_root->List; }
    Model::ServerListModel& Model() const { return _models->ServerList; }
    Model::NetworkModel& Network() const { return _models->Network; }

    /// Frames of no time until the request in flight has its answer; the fetch timer stands still meanwhile.
    void AwaitReply() {
        // The deadline is in real time, since frames of zero length would never reach one on the
        // virtual clock.
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (List().IsRequesting() && std::chrono::steady_clock::now() < end) _engine->Step(0.0);
        ASSERT_FALSE(List().IsRequesting()) << "no reply from " << List().Address();
    }

    /// Whether the frame just run started a fetch, given the countdown before it. A fast reply can be handed over in
    /// the very frame that sent its request, so being in flight after the frame proves nothing either way; but only
    /// a fetch sets the countdown back up (or stops it, when the reply says the client is outdated).
    bool Fetched(int secondsBefore) const {
        const int seconds = List().SecondsToRefresh();
        // For example, a countdown that goes from 1 to 10 within one frame means that the fetch
        // and its reply both happened there; one that goes from 1 to -1 means that the reply
        // stopped the cycle.
        return List().IsRequesting() || seconds > secondsBefore || (seconds < 0 && secondsBefore >= 0);
    }

    /// Seconds of frames until the node starts its next fetch; nothing when it did not within `limit`. Time moves
    /// only while no request is in flight, so the count does not depend on how fast the server answers.
    std::optional<double> SecondsToNextFetch(double limit = 30.0) {
        if (List().IsRequesting()) {
            // An ASSERT cannot be used here, because it needs a function that returns void.
            ADD_FAILURE() << "a request is still in flight";
            return std::nullopt;
        }
        const double start = FrameTime::Current().UnscaledTime;
        for (;;) {
            // Checked before the step, so the frame that crosses the limit still runs. With a
            // limit of `kFrame`, the first frame is therefore always run.
            if (FrameTime::Current().UnscaledTime - start > limit) return std::nullopt;
            const int before = List().SecondsToRefresh();
            _engine->Step(kFrame);
            // The time includes the frame that fetched, so it is only exact to about a frame;
            // callers compare with a tolerance of two.
            if (Fetched(before)) return FrameTime::Current().UnscaledTime - start;
        }
    }

    /// One fetch: its start at the next frame and its answer, whenever that came.
    void FetchOnce() {
        const auto seconds = SecondsToNextFetch(kFrame);
        ASSERT_TRUE(seconds) << "no fetch at the next frame";
        AwaitReply();
    }

    std::unique_ptr<Engine> _engine = std::make_unique<Engine>(EngineOptions{.VirtualClock = true});
    std::unique_ptr<Models> _models;
    Core::NodeOwner<ListRoot> _root;
    std::vector<ServerListState> _published;
};

TEST_F(ServerListNodeTest, FetchesTheDevelopmentServersListAtOnceAndPublishesIt) {
    DevServer::DevServer server(DevServer::ServerOptions{.Bots = 0});
    server.Start();
    Launch(server.ServerListUrl());
    int outdated = 0;
    // Subscribing has to follow `Launch`, which replaces the models.
    Model().GameVersionOutdated.Subscribe([&] { ++outdated; });

    // The node reports `Requesting` before any frame has run. `Launch` clears the record after
    // that, which is why only `Success` is expected in it below.
    EXPECT_EQ(Model().ServerListState.Value(), ServerListState(State::Requesting, 0));
    FetchOnce();
    EXPECT_EQ(_published, std::vector<ServerListState>{ServerListState(State::Success, 0)});
    const auto list = Model().ServerList.Value();
    ASSERT_NE(list, nullptr);
    const ClusterConfig* eu = list->FindCluster(ClusterEnum::Eu);
    ASSERT_NE(eu, nullptr);
    ASSERT_EQ(eu->servers.size(), 1U);
    const ServerConfig& game = eu->servers[0].second;
    EXPECT_EQ(game.port, server.GamePort());
    ASSERT_EQ(game.rooms.size(), 3U);
    EXPECT_EQ(game.rooms[2].Index, 3) << "the list is post-processed";
    EXPECT_EQ(outdated, 0);

    // Each cycle brings a new list, 10 s of unscaled time after the reply.
    EXPECT_NEAR(SecondsToNextFetch().value_or(0), ServerListNode::kRefreshSeconds, 2 * kFrame);
    AwaitReply();
    // Compares the pointers, not the contents: the second cycle must store a new list object.
    EXPECT_NE(Model().ServerList.Value(), list);
    server.Stop();
}

TEST_F(ServerListNodeTest, AsksWithTheProtocolPlatformAndVersion) {
    Testing::TempFolder assets;
    assets.Write("Settings/ApplicationSettings.xml", R"(<ApplicationSettings _version="1.4.2" _buildNumber="142"/>)");
    // Ends the old engine before the new one is built. Assignment alone would construct the second
    // while the first was still alive.
    _engine.reset();
    _engine = std::make_unique<Engine>(EngineOptions{.VirtualClock = true, .AssetsRoot = assets.Path()});
    SceneTypes::Current().RegisterSettings<Core::ApplicationSettings>();
    // Set again because the fixture's constructor did so under the previous engine.
    Services::Get<WebSettings>().CaFile = ScriptedWebServer::TrustedAuthority();
    ScriptedWebServer web({{.Body = std::string(kOneServer)}});
    Launch(web.Base() + "mitosa");  // a base without its closing slash gets one
    FetchOnce();
    EXPECT_EQ(web.Targets(),
              std::vector<std::string>{
                  "/mitosa/serverlist.php?bundleCode=19&platform=Android&version=1.4.2&buildNumber=142"});
    EXPECT_EQ(Model().ServerListState.Value().Type, State::Success);
}

TEST_F(ServerListNodeTest, ServerErrorsCountDownTheSecondsToTheNextFetch) {
    ScriptedWebServer web({{.Body = R"({"error_code":"7","error_msg":"Maintenance"})"}});
    Launch(web.Base());
    FetchOnce();
    // 95 frames of 0.1 s leave about 0.5 s of the 10 s, just short of the next fetch.
    _engine->Step(kFrame, 95);  // 9.5 s
    std::vector<int> countDown;
    for (const ServerListState& state : _published) {
        if (state.Type == State::Requesting) continue;
        EXPECT_EQ(state.Type, State::Error);
        EXPECT_EQ(state.Message, "Maintenance");
        countDown.push_back(state.CountDown);
    }
    // A state is published when the shown second changes, not on each frame: 95 frames give ten
    // entries, the reply's own 10 and nine steps down to 1.
    EXPECT_EQ(countDown, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_NEAR(SecondsToNextFetch().value_or(0), 0.5, 2 * kFrame);
    EXPECT_EQ(Model().ServerList.Value(), nullptr);
}

TEST_F(ServerListNodeTest, EachOutcomeHasItsStateAndItsRetry) {
    // `First` is the state right after the reply, `Retry` the seconds until the next fetch, and
    // `Logs` a text expected in the log, or null for none.
    struct Case {
        const char* Name;
        WebReply Reply;
        ServerListState First;
        double Retry;
        const char* Logs = nullptr;
    };
    // An error without a message leaves the state at `Requesting` but is still retried after 10 s.
    // Only the silent server has the shorter retry of 5 s.
    const Case cases[] = {
        {"a list", {.Body = std::string(kOneServer)}, {State::Success, 0}, 10},
        {"no clusters", {.Body = R"({"clusters":{}})"}, {State::NoServers, 10}, 10},
        {"no clusters at all", {.Body = R"({"ads":"none"})"}, {State::NoServers, 10}, 10},
        {"an error without a message", {.Body = R"({"error_code":"7"})"}, {State::Requesting, 0}, 10},
        {"another status", {.Status = 500, .Body = "oops"}, {State::Error, 10, "Error getting Server List (500)."}, 10},
        {"a broken list", {.Body = "{\"clusters\":"}, {State::Error, 10, "Error parsing config"}, 10, "cannot be read"},
        {"a silent server", {.Silent = true}, {State::Error, 5, "No connection to server. Retry in"}, 5},
    };
    // Ends the silent server's request well within the 10 s that `AwaitReply` allows.
    Services::Get<WebSettings>().Timeout = 1s;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Announced before the launch, so that the expectation is in place when the message is
        // logged.
        if (test.Logs) Testing::ExpectLog(test.Logs);
        ScriptedWebServer web({test.Reply});
        Launch(web.Base());
        FetchOnce();
        EXPECT_EQ(Model().ServerListState.Value(), test.First);
        EXPECT_NEAR(SecondsToNextFetch().value_or(0), test.Retry, 2 * kFrame);
        AwaitReply();
        // The script's single reply is repeated, so the second request meets the same outcome.
        EXPECT_EQ(web.Targets().size(), 2U);
        // Ends the node while its server still runs; `web` is destroyed at the end of this pass.
        _root.reset();
    }
}

TEST_F(ServerListNodeTest, RefusesAServerItCannotVerifyAndKeepsTrying) {
    Testing::ExpectLog("could not be fetched");
    // The first certificate comes from an unknown authority, the second from the trusted one but
    // for another host.
    for (const char* certificate : {"stranger", "elsewhere"}) {
        SCOPED_TRACE(certificate);
        ScriptedWebServer web({{.Body = std::string(kOneServer)}}, certificate);
        Launch(web.Base());
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (attempt > 0) EXPECT_NEAR(SecondsToNextFetch().value_or(0), 10, 2 * kFrame);
            if (attempt == 0) ASSERT_TRUE(SecondsToNextFetch(kFrame));
            AwaitReply();
            EXPECT_EQ(Model().ServerListState.Value(),
                      ServerListState(State::Error, 10, "Error getting Server List. Retry in"));
        }
        // Connections are counted on accept, before the TLS handshake, and targets only once a
        // request has been read. Two refused attempts therefore give 2 and none.
        EXPECT_EQ(web.Connections(), 2);
        EXPECT_TRUE(web.Targets().empty()) << "nothing is asked of a server that is not trusted";
        EXPECT_EQ(Model().ServerList.Value(), nullptr);
        _root.reset();
    }
    // The same list from a server the configured authority vouches for.
    ScriptedWebServer trusted({{.Body = std::string(kOneServer)}}, "localhost");
    Launch(trusted.Base());
    FetchOnce();
    EXPECT_EQ(Model().ServerListState.Value().Type, State::Success);
}

TEST_F(ServerListNodeTest, AnOutdatedClientStopsFetchingUntilAConnectionIsClosedOrTimesOut) {
    ScriptedWebServer web({{.Body = R"({"error_code":"100","error_msg":"Too old"})"}});
    Launch(web.Base());
    int outdated = 0;
    Model().GameVersionOutdated.Subscribe([&] { ++outdated; });
    FetchOnce();
    EXPECT_EQ(Model().ServerListState.Value(), ServerListState(State::NeedUpdate, 0));
    EXPECT_EQ(outdated, 1);
    // -1 stands for a stopped countdown, with no fetch scheduled.
    EXPECT_EQ(List().SecondsToRefresh(), -1);
    for (const DisconnectReason reason : {DisconnectReason::Disconnect, DisconnectReason::NoNetworkConnection}) {
        Network().OnDisconnected.Execute(reason);
    }
    // 25 s would hold two ordinary cycles of 10 s, so a countdown that was still running would
    // show.
    EXPECT_FALSE(SecondsToNextFetch(25.0)) << "stopped";
    for (const DisconnectReason reason : {DisconnectReason::CloseCalled, DisconnectReason::Timeout}) {
        Network().OnDisconnected.Execute(reason);
        FetchOnce();
        // Every outdated reply raises the event again: the count is 2 after `CloseCalled` and 3
        // after `Timeout`.
        EXPECT_EQ(outdated, 2 + static_cast<int>(reason == DisconnectReason::Timeout));
    }
    EXPECT_EQ(web.Targets().size(), 3U);
}

TEST_F(ServerListNodeTest, ALostConnectionFetchesAtOnceAndALongFrameCountsOnlyATenthOfASecond) {
    ScriptedWebServer web({{.Body = std::string(kOneServer)}});
    Launch(web.Base());
    FetchOnce();
    _engine->Step(2.0);
    // The frame of 2 s counts as 0.1 s, which leaves about 9.9 s, shown as 10.
    EXPECT_EQ(List().SecondsToRefresh(), 10);
    _engine->Step(2.0, 5);
    // Six long frames make 0.6 s; the remaining 9.4 s or so is shown as 9, so the count goes to
    // the nearest second rather than up.
    EXPECT_EQ(List().SecondsToRefresh(), 9);

    Network().OnDisconnected.Execute(DisconnectReason::Disconnect);
    EXPECT_EQ(List().SecondsToRefresh(), 9) << "a plain disconnect waits for the next cycle";
    Network().OnDisconnected.Execute(DisconnectReason::Timeout);
    FetchOnce();
}

TEST_F(ServerListNodeTest, AReplyAfterTheNodeHasEndedIsDropped) {
    ScriptedWebServer web({{.Body = std::string(kOneServer), .Held = true}});
    Launch(web.Base());
    ASSERT_TRUE(SecondsToNextFetch(kFrame));
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (web.Targets().empty() && std::chrono::steady_clock::now() < end) _engine->Step(0.0);
    // From here until the root is reset no frame may run, or the reply could be delivered to the
    // living node.
    ASSERT_EQ(web.Targets().size(), 1U);
    // The answer is on its way when the node ends, before any frame could hand it over.
    web.Release();
    while (web.Answered() == 0 && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    _published.clear();
    _root.reset();
    // Two seconds of frames give the late reply its chance to arrive. The models and the
    // subscription are still alive, so a state published now would be recorded.
    _engine->Step(kFrame, 20);
    EXPECT_TRUE(_published.empty());
    EXPECT_EQ(Model().ServerList.Value(), nullptr);
}

}  // namespace
}  // namespace Mitosa::Net
