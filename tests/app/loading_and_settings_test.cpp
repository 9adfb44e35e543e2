// The loading bar's creep, and the connection settings that the command line fills.
#include <gtest/gtest.h>

#include <cmath>

#include "app/loading_screen.h"
#include "devserver/options.h"
#include "model/app/connection_settings.h"

namespace Mitosa::App {
namespace {

// Checks the arithmetic of the loading bar and the way the server list address is put together,
// without an engine. Each frame the bar covers half the frame's seconds as a share of what is
// left, so a frame of two seconds or more fills it, and one of no length leaves it alone.
TEST(LoadingBar, CreepsTowardsFullAndArrivesOnlyInAFrameOfTwoSeconds) {
    const struct {
        int Frames;
        float FrameSeconds;
        float Expected;
    } cases[] = {
        {0, 1.0f / 60, 0.0f},
        {60, 1.0f / 60, 1.0f - std::pow(1.0f - 0.5f / 60, 60.0f)},    // about 0.39 after a second
        {120, 1.0f / 60, 1.0f - std::pow(1.0f - 0.5f / 60, 120.0f)},  // about 0.63 after two
        {1, 1.0f, 0.5f},
        {1, 2.0f, 1.0f},
        {1, 5.0f, 1.0f},
        {3, 0.0f, 0.0f},
    };
    for (const auto& [frames, frameSeconds, expected] : cases) {
        float value = 0.0f;
        for (int i = 0; i < frames; ++i) value = LoadingScreen::Advance(value, frameSeconds);
        EXPECT_NEAR(value, expected, 1e-5f) << frames << " frames of " << frameSeconds << " s";
    }
    // Two frames of a second each halve the rest: 0 to 0.5, then 0.5 to 0.75.
    EXPECT_NEAR(LoadingScreen::Advance(0.0f, 1.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(LoadingScreen::Advance(0.5f, 1.0f), 0.75f, 1e-6f);
}

TEST(ConnectionSettings, PointsAtTheLocalServerByDefaultAndAppendsTheListFile) {
    // Compilation fails if the client's default port and the local server's ever differ.
    static_assert(Model::ConnectionSettings::kDefaultDevServerPort == DevServer::kDefaultHttpPort);
    const Model::ConnectionSettings settings;
    EXPECT_EQ(settings.ServerListBase, "http://127.0.0.1:47180/");
    EXPECT_EQ(settings.ServerListUrl(), "http://127.0.0.1:47180/serverlist.php");
    EXPECT_TRUE(settings.CaFile.empty());

    Model::ConnectionSettings remote;
    // The base lacks its final slash, so the address must gain one before the file name. A base
    // that already ends in a slash stays unchanged, as the last check shows.
    remote.ServerListBase = "https://lists.example.net/game";
    EXPECT_EQ(remote.ServerListUrl(), "https://lists.example.net/game/serverlist.php");
    EXPECT_EQ(Model::ConnectionSettings::NormalizeBase("https://lists.example.net/"), "https://lists.example.net/");
}

}  // namespace
}  // namespace Mitosa::App
