// Runs mitosa in a real window on a virtual display, driven from outside as a window manager or a user would.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "e2e/program.h"
#include "support/files.h"

namespace Mitosa {
namespace {

using Testing::Program;

/// The first whole line of `written` that is only digits, or empty.
std::string DisplayNumber(const std::string& written) {
    std::size_t start = 0;
    for (std::size_t end; (end = written.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string_view line(written.data() + start, end - start);
        if (!line.empty() &&
            std::ranges::all_of(line, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
            return std::string(line);
        }
    }
    return {};
}

/// A virtual display of its own, so that tests running side by side do not meet.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::filesystem::path& home)
        : _server("Xvfb", {"-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"}, home) {}

    /// "DISPLAY=:n", or empty when the server did not start. The number comes on a line of its own; a server
    /// started beside another may first complain about the displays it found taken.
    std::string Variable() {
        std::string number;
        _server.WaitUntil([&](const std::string& written) { return !(number = DisplayNumber(written)).empty(); });
        return number.empty() ? std::string() : "DISPLAY=:" + number;
    }

    const std::string& Written() const { return _server.Written(); }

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
    ASSERT_FALSE(variable.empty()) << "Xvfb did not start: " << display.Written();

    Program game(MITOSA_PROGRAM, {"--size", "1000x600"}, _home.Path(), {variable});
    ASSERT_TRUE(game.WaitFor("Running at 1000x600 pixels\n")) << game.Written();

    Program resize("xdotool", {"search", "--sync", "--name", "^Mitosa$", "windowsize", "800", "500"}, _home.Path(),
                   {variable});
    EXPECT_EQ(resize.Finish(), 0) << resize.Written();
    EXPECT_TRUE(game.WaitFor("The window draws 800x500 pixels")) << game.Written();

    game.Signal(SIGINT);
    EXPECT_EQ(game.Finish(), 0) << game.Written();
}

TEST_F(WindowTest, TakesAClickAndTypedTextFromTheRealWindow) {
    VirtualDisplay display(_home.Path());
    const std::string variable = display.Variable();
    ASSERT_FALSE(variable.empty()) << "Xvfb did not start: " << display.Written();

    Program server(DEVSERVER_PROGRAM, {"--port-http", "0", "--bots", "2", "--seed", "5"}, _home.Path());
    ASSERT_TRUE(server.WaitFor("Game on")) << server.Written();
    const std::string url = server.Written().substr(0, server.Written().find('\n'));

    // At 1280x720 a canvas unit is a pixel: the menu's name field is left of the middle, Play at the bottom.
    Program game(MITOSA_PROGRAM, {"--size", "1280x720", "--server-list", url}, _home.Path(), {variable});
    ASSERT_TRUE(game.WaitFor("Running at 1280x720 pixels\n")) << game.Written();
    // Play opens once the client is in a room.
    ASSERT_TRUE(game.WaitFor("Joined room 1 with ")) << game.Written();
    const auto xdotool = [&](std::vector<std::string> arguments) {
        std::vector<std::string> all{"search", "--sync", "--name", "^Mitosa$", "windowfocus", "--sync"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        Program user("xdotool", all, _home.Path(), {variable});
        EXPECT_EQ(user.Finish(), 0) << user.Written();
    };

    xdotool({"mousemove", "--window", "%1", "320", "480", "click", "1", "type", "cell42"});
    // A shortcut typed at machine speed, all its keys within one frame, still selects what it is typed over.
    xdotool({"key", "ctrl+a", "type", "zoe"});
    xdotool({"mousemove", "--window", "%1", "640", "650", "click", "1"});
    EXPECT_TRUE(server.WaitFor("plays as \"zoe\" in room 1")) << server.Written() << game.Written();

    xdotool({"windowsize", "%1", "900", "500"});
    EXPECT_TRUE(game.WaitFor("The window draws 900x500 pixels")) << game.Written();

    game.Signal(SIGTERM);
    EXPECT_EQ(game.Finish(), 0) << game.Written();
    server.Signal(SIGTERM);
    EXPECT_EQ(server.Finish(), 0) << server.Written();
}

}  // namespace
}  // namespace Mitosa
