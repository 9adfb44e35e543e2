// The real client against the real local server, both started as a developer would start them.
#include <signal.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "e2e/program.h"
#include "support/files.h"

namespace Mitosa {
namespace {

using Testing::Program;

TEST(ClientServerProgramTest, TheHeadlessClientLogsInJoinsARoomAndLeavesItWhenItQuits) {
    const Testing::TempFolder home;
    Program server(DEVSERVER_PROGRAM, {"--port-http", "0", "--bots", "2", "--seed", "3"}, home.Path());
    // The game's port is logged once the URL has been printed.
    ASSERT_TRUE(server.WaitFor("Game on")) << server.Written();
    std::smatch found;
    const std::string announced = server.Written();
    ASSERT_TRUE(std::regex_search(announced, found, std::regex(R"(^http://127\.0\.0\.1:\d+/$)", std::regex::multiline)))
        << announced;
    const std::string url = found[0].str();

    // However slow the machine, the client plays until it has joined, and is then asked to quit as a user would.
    Program client(MITOSA_PROGRAM, {"--headless", "--server-list", url, "--quit-after", "50"}, home.Path());
    EXPECT_TRUE(client.WaitFor("Joined room 1 with ")) << client.Written();
    client.Signal(SIGTERM);
    ASSERT_EQ(client.Finish(), 0) << client.Written();
    const std::string& log = client.Written();
    EXPECT_NE(log.find("Player ID: "), std::string::npos) << log;
    // A normal run has nothing to warn about.
    EXPECT_EQ(log.find("[warning]"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_EQ(log.find("[exception]"), std::string::npos) << log;

    // The player the server took in is the one it sees go.
    std::smatch joined;
    ASSERT_TRUE(server.WaitUntil([&](const std::string& written) {
        return std::regex_search(written, joined, std::regex(R"(Player (\d+) joined room 1)"));
    })) << server.Written();
    const std::string player = joined[1].str();
    EXPECT_TRUE(server.WaitFor("Player " + player + " left room 1")) << server.Written();
    EXPECT_NE(log.find("Player ID: " + player), std::string::npos) << log;

    server.Signal(SIGTERM);
    EXPECT_EQ(server.Finish(), 0) << server.Written();
}

}  // namespace
}  // namespace Mitosa
