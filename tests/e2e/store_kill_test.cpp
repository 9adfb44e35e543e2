// The real client killed without warning, again and again: its store always holds the last completed save.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include "e2e/program.h"
#include "support/files.h"

namespace Mitosa {
namespace {

using Testing::Program;

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(StoreKillTest, AClientKilledAtAnyMomentStartsAgainWithTheAccountOfItsLastCompletedSave) {
    const Testing::TempFolder home;
    Program server(DEVSERVER_PROGRAM, {"--port-http", "0", "--bots", "0", "--seed", "5"}, home.Path());
    ASSERT_TRUE(server.WaitFor("Game on")) << server.Written();
    std::smatch found;
    const std::string announced = server.Written();
    ASSERT_TRUE(std::regex_search(announced, found, std::regex(R"(^http://127\.0\.0\.1:\d+/$)", std::regex::multiline)))
        << announced;
    const std::vector<std::string> arguments{"--headless", "--server-list", found[0].str(), "--quit-after", "50"};

    // The first run logs in, which opens the account, and quits in order: its store is saved whole.
    {
        Program client(MITOSA_PROGRAM, arguments, home.Path());
        ASSERT_TRUE(client.WaitFor("Joined room 1 with ")) << client.Written();
        client.Signal(SIGTERM);
        ASSERT_EQ(client.Finish(), 0) << client.Written();
    }
    ASSERT_TRUE(server.WaitFor("opened a new account")) << server.Written();

    // Then runs that are killed at moments spread over the start, the log-in and the first seconds of play, while
    // the store reads, counts the launch and writes it, and takes the server's profile.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> moment(0, 1500);
    for (int run = 0; run < 12; ++run) {
        Program client(MITOSA_PROGRAM, arguments, home.Path());
        if (run % 3 == 2) {
            ASSERT_TRUE(client.WaitFor("Player ID: ")) << client.Written();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        client.Signal(SIGKILL);
        client.Finish();
        EXPECT_EQ(client.Written().find("could not be read"), std::string::npos) << client.Written();
    }

    // The last run finds the account and a store it can read, and has nothing to complain about.
    Program client(MITOSA_PROGRAM, arguments, home.Path());
    ASSERT_TRUE(client.WaitFor("Joined room 1 with ")) << client.Written();
    client.Signal(SIGTERM);
    ASSERT_EQ(client.Finish(), 0) << client.Written();
    EXPECT_EQ(client.Written().find("[error]"), std::string::npos) << client.Written();
    EXPECT_EQ(client.Written().find("[warning]"), std::string::npos) << client.Written();

    server.Signal(SIGTERM);
    EXPECT_EQ(server.Finish(), 0);
    EXPECT_EQ(Count(server.Written(), "opened a new account"), 1) << server.Written();
}

}  // namespace
}  // namespace Mitosa
