// Play over a slow line whose latency wanders: the own cell must glide, never jump, however late and bunched the
// server's reports arrive.
#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <numeric>
#include <vector>

#include "play_fixture.h"
#include "support/delay_proxy.h"
#include "support/loopback_server.h"

namespace Mitosa::App::Testing {
namespace {

using ::Mitosa::Testing::DelayProxy;
using ::Mitosa::Testing::LoopbackServer;

constexpr auto kDelay = std::chrono::milliseconds(150);
constexpr auto kJitter = std::chrono::milliseconds(50);

float Length(Vector2 value) {
    return std::hypot(value.x, value.y);
}

TEST(DelayProxyTest, HoldsEveryChunkAndKeepsTheirOrder) {
    LoopbackServer echo(::Mitosa::Testing::Echo);
    DelayProxy proxy(echo.Port(), kDelay, kJitter);
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket socket(io);
    socket.connect({boost::asio::ip::address_v4::loopback(), proxy.Port()});
    socket.set_option(boost::asio::ip::tcp::no_delay(true));

    // Chunks written one by one, each held afresh on the way there and back.
    std::vector<std::uint8_t> sent(200);
    std::iota(sent.begin(), sent.end(), std::uint8_t{0});
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < sent.size(); i += 10) boost::asio::write(socket, boost::asio::buffer(&sent[i], 10));
    std::vector<std::uint8_t> received(sent.size());
    boost::asio::read(socket, boost::asio::buffer(received));
    const auto roundTrip = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(received, sent);
    EXPECT_GE(roundTrip, 2 * (kDelay - kJitter));
}

class LaggyPlayTest : public PlayFixture {
protected:
    ~LaggyPlayTest() override {
        _engine.reset();
        _proxy.reset();
    }

    std::unique_ptr<DelayProxy> _proxy;
};

TEST_F(LaggyPlayTest, TheOwnCellGlidesWithoutJumpsOverALineOf150MillisecondsAndJitter) {
    // Both ways: what the client sends and what the server reports is each held 150 ms, give or take 50.
    _proxy = std::make_unique<DelayProxy>(0, kDelay, kJitter);
    StartServer({.Bots = 2, .ListedGamePort = _proxy->Port()});
    _proxy->SetTargetPort(_server->GamePort());
    ASSERT_NO_FATAL_FAILURE(LaunchOnline());
    MenuButtons().Play.Invoke();
    ASSERT_TRUE(PlayUntil([&] { return States().CurrentState().Is<BattleState>() && OwnCells() == 1; }))
        << "never entered play";

    // The bound. A frame moves the shown cell by its velocity times the frame's time. That velocity is the view's
    // own, which turns toward the server's reported velocity along a straight line and so never exceeds the top
    // speed reported, plus a correction toward where the view predicts the server has the cell now. The correction
    // grows with the square of the gap, at most two thirds of it squared per second by the steering's constants,
    // so while the prediction stays within four units (a third of a second of travel) it adds less than one and a
    // half times the top speed. Hence 2.5 times the top speed times the frame's time, plus a twentieth of a unit for
    // positions rounded to 0.02 on the wire. A jump, the view put at each report as it comes or a prediction thrown
    // far by a late one, moves it many times that in one frame, as the reports themselves show below.
    constexpr float kSpeedFactor = 2.5f;
    constexpr float kRounding = 0.05f;
    // The first second after a cell appears is not checked: it may still be settling from where it was spawned.
    constexpr double kSettling = 1.0;
    constexpr double kPlaySeconds = 8.0;
    struct Trace {
        Vector2 Shown{0.0f, 0.0f};
        Vector2 Reported{0.0f, 0.0f};
        float TopSpeed = 0.0f;
        double Seen = 0.0;
    };
    std::map<std::int32_t, Trace> traces;
    int checked = 0;
    int reportJumps = 0;
    float travelled = 0.0f;
    float worstExcess = 0.0f;
    std::string worst;

    // Turns by a right angle every second, along the roomiest way, so that the reports keep changing direction.
    const std::array<Vector2, 4> headings{Vector2(1, 0), Vector2(0, 1), Vector2(-1, 0), Vector2(0, -1)};
    const double end = FrameTime::Current().Time + kPlaySeconds;
    double nextTurn = 0.0;
    std::size_t heading = 0;
    while (FrameTime::Current().Time < end) {
        const double now = FrameTime::Current().Time;
        if (now >= nextTurn) {
            const Vector2 at = OwnServerCentre();
            const float half = static_cast<float>(Room().Size.Value()) * 0.5f;
            heading = (heading + 1) % headings.size();
            // Away from an edge that is near.
            const Vector2 next = headings[heading];
            if (std::abs(at.x + next.x * 15.0f) > half - 10.0f || std::abs(at.y + next.y * 15.0f) > half - 10.0f)
                heading = (heading + 2) % headings.size();
            PointMouse(headings[heading]);
            nextTurn = now + 1.0;
        }
        const double step = PlayFrame();
        const double time = FrameTime::Current().Time;
        for (const auto& cell : Room().Actor.Parts()) {
            const Vector3 view = cell->ViewPosition();
            const Vector2 shown{view.x, view.y};
            auto [entry, added] = traces.try_emplace(cell->ObjectId(), Trace{shown, cell->Position(), 0.0f, time});
            Trace& trace = entry->second;
            trace.TopSpeed = std::max(trace.TopSpeed, Length(cell->Velocity()));
            // A frame that the machine made longer than the engine steps is not the view's doing.
            if (!added && time - trace.Seen > kSettling && step < kLongestFrame) {
                const float moved = Length(shown - trace.Shown);
                const float allowed = kSpeedFactor * trace.TopSpeed * static_cast<float>(step) + kRounding;
                travelled += moved;
                ++checked;
                reportJumps += Length(cell->Position() - trace.Reported) > allowed;
                if (moved - allowed > worstExcess) {
                    worstExcess = moved - allowed;
                    worst = "cell " + std::to_string(cell->ObjectId()) + " moved " + std::to_string(moved) + " in " +
                            std::to_string(step) + " s at a top speed of " + std::to_string(trace.TopSpeed);
                }
            }
            trace.Shown = shown;
            trace.Reported = cell->Position();
        }
    }
    EXPECT_EQ(worstExcess, 0.0f) << worst;
    EXPECT_GT(checked, 100) << "too few frames to tell";
    EXPECT_GT(travelled, 20.0f) << "the cell hardly moved";
    // The bound is tight enough to tell: the reports themselves, shown as they arrive, would break it.
    EXPECT_GT(reportJumps, 0);

    // Smooth, and also where the server has it: ahead of its last report by no more than the line's delay allows.
    for (const auto& cell : Room().Actor.Parts()) {
        const Vector3 view = cell->ViewPosition();
        const float ahead = Length(Vector2(view.x, view.y) - cell->Position());
        EXPECT_LT(ahead, traces[cell->ObjectId()].TopSpeed * 0.5f + 1.0f) << "cell " << cell->ObjectId();
    }
}

}  // namespace
}  // namespace Mitosa::App::Testing
