// The program as a developer starts it.
#include <gtest/gtest.h>

#include <csignal>
#include <regex>

#include "e2e/program.h"
#include "raw_client.h"
#include "support/files.h"

namespace Mitosa::DevServer {
namespace {

TEST(Program, PrintsItsServerListUrlServesItAndStopsOnATerminationSignal) {
    const Mitosa::Testing::TempFolder home;
    // The HTTP port is given as 0, so the test learns the real one from the printed URL and needs
    // no fixed port to be free.
    Mitosa::Testing::Program server(DEVSERVER_PROGRAM,
                                    {"--seed", "4", "--bots", "1", "--level", "7", "--port-http", "0"}, home.Path());
    // The game's port is logged once the URL has been printed.
    ASSERT_TRUE(server.WaitFor("Game on")) << server.Written();
    std::smatch url;
    // The match keeps iterators into the text it searched, so that text is held in a named string
    // that outlives it.
    const std::string written = server.Written();
    // With multiline, ^ and $ match at each line's ends, so the URL must fill a line of its own
    // among the log's other lines; group 1 holds the port's digits.
    ASSERT_TRUE(std::regex_search(written, url, std::regex(R"(^http://127\.0\.0\.1:(\d+)/$)", std::regex::multiline)))
        << written;
    const auto port = static_cast<std::uint16_t>(std::stoi(url[1].str()));
    EXPECT_TRUE(Testing::HttpGet(port, "/serverlist.php?bundleCode=19").starts_with("HTTP/1.1 200 OK"));

    server.Signal(SIGTERM);
    EXPECT_EQ(server.Finish(), 0) << server.Written();
}

TEST(Program, RefusesAnUnknownOption) {
    const Mitosa::Testing::TempFolder home;
    Mitosa::Testing::Program server(DEVSERVER_PROGRAM, {"--no-such-option"}, home.Path());
    EXPECT_NE(server.Finish(), 0);
}

}  // namespace
}  // namespace Mitosa::DevServer
