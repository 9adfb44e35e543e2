// Runs mitosa in a real window on a virtual display, driven from outside as a window manager or a user would.
#include <signal.h>

#include <gtest/gtest.h>

#include <cctype>

#include "e2e/program.h"
#include "support/files.h"

namespace Mitosa {
namespace {

using Testing::Program;

/// A virtual display of its own, so that tests running side by side do not meet.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::filesystem::path& home)
        : _server("Xvfb", {"-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"}, home) {}

    /// "DISPLAY=:n", or empty when the server did not start.
    std::string Variable() {
        if (!_server.WaitFor("\n")) return {};
        std::string number;
        for (const char c : _server.Written()) {
            if (std::isdigit(static_cast<unsigned char>(c)))
                number += c;
            else if (c == '\n' && !number.empty())
                break;
            else
                number.clear();
        }
        return number.empty() ? std::string() : "DISPLAY=:" + number;
    }

private:
    Program _server;
};

class WindowTest : public testing::Test {
protected:
    Testing::TempFolder _home;
};

TEST_F(WindowTest, FollowsAResizeAndQuitsInOrder) {
    VirtualDisplay display(_home.Path());
    const std::string variable = display.Variable();
    ASSERT_FALSE(variable.empty()) << "Xvfb did not start";

    Program game(MITOSA_PROGRAM, {"--size", "1000x600"}, _home.Path(), {variable});
    ASSERT_TRUE(game.WaitFor("Running at 1000x600 pixels\n")) << game.Written();

    Program resize("xdotool", {"search", "--sync", "--name", "^Mitosa$", "windowsize", "800", "500"}, _home.Path(),
                   {variable});
    EXPECT_EQ(resize.Finish(), 0) << resize.Written();
    EXPECT_TRUE(game.WaitFor("The window draws 800x500 pixels")) << game.Written();

    game.Signal(SIGINT);
    EXPECT_EQ(game.Finish(), 0) << game.Written();
}

}  // namespace
}  // namespace Mitosa
