// Runs mitosa in a real window on a virtual display, driven from outside as a window manager or a user would.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <string_view>
#include <vector>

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

/// How often `text` holds `needle`.
int Occurrences(std::string_view text, std::string_view needle) {
    int count = 0;
    for (std::size_t at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + needle.size()))
        ++count;
    return count;
}

/// The x of every steering target that the server logged for `player`, from the byte `from` of its output on.
std::vector<int> MoveTargetsX(const std::string& written, const std::string& player, std::size_t from) {
    const std::regex move("Player " + player + R"( sends move to \((-?\d+), (-?\d+)\))");
    std::vector<int> xs;
    const std::string tail = written.substr(std::min(from, written.size()));
    for (std::sregex_iterator it(tail.begin(), tail.end(), move), end; it != end; ++it)
        xs.push_back(std::stoi((*it)[1].str()));
    return xs;
}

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

/// Where the player clicks at 1280x720, where a canvas unit is a pixel, worked out from the templates' layout (y
/// counts down from the top of the window).
namespace At {
/// UIMainMenu: the name field, centred in the intro block at a quarter of the width.
constexpr std::pair<int, int> kName{320, 480};
/// UIMainMenu: the rooms panel spans x 690..1210 from y 96 down, its list 16 inside it; rows are 68 high and 8
/// apart, the scroll bar takes the right 20. The second row is the team room.
constexpr std::pair<int, int> kSecondRoom{940, 222};
/// UIMainMenuButtons: Play, 220x82, stands 30 above the bottom edge.
constexpr std::pair<int, int> kPlay{640, 650};
/// UIMainMenuButtons: the bar, 88 high, stands 20 above the bottom and 24 in from each side; Watch, 100x76, ends
/// 216 left of its right end.
constexpr std::pair<int, int> kSpectate{990, 656};
/// UIBattle and UISpectator: the menu and back buttons, 52x52, 24 in from the top-left corner.
constexpr std::pair<int, int> kCornerButton{50, 50};
/// UIConfirmation: the 640x360 frame in the middle; its answers, Cancel then OK, each 240 wide and 16 apart, are
/// centred in a row 60 high that stands 24 above the frame's bottom.
constexpr std::pair<int, int> kConfirmOk{768, 486};
/// Left and right of the board's middle, where the pointer steers the cell.
constexpr std::pair<int, int> kFarRight{1180, 360};
constexpr std::pair<int, int> kFarLeft{100, 360};
}  // namespace At

constexpr std::string_view kMenuReady = "Game state Mitosa::App::MainMenuState is ready";

TEST_F(WindowTest, PlaysARoundFromTheMenuToTheMenuAsAPlayerWould) {
    VirtualDisplay display(_home.Path());
    const std::string variable = display.Variable();
    ASSERT_FALSE(variable.empty()) << "Xvfb did not start: " << display.Written();

    // Heavy enough to split and to feed at once.
    Program server(DEVSERVER_PROGRAM,
                   {"--port-http", "0", "--bots", "2", "--seed", "5", "--start-mass", "200", "--log-requests"},
                   _home.Path());
    ASSERT_TRUE(server.WaitFor("Game on")) << server.Written();
    const std::string url = server.Written().substr(0, server.Written().find('\n'));
    Program game(MITOSA_PROGRAM, {"--size", "1280x720", "--server-list", url}, _home.Path(), {variable});
    const auto both = [&] { return "server:\n" + server.Written() + "\nclient:\n" + game.Written(); };
    ASSERT_TRUE(game.WaitFor("Joined room 1 with ")) << both();
    ASSERT_TRUE(game.WaitFor(kMenuReady)) << both();

    const auto xdotool = [&](std::vector<std::string> arguments) {
        std::vector<std::string> all{"search", "--sync", "--name", "^Mitosa$", "windowfocus", "--sync"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        Program user("xdotool", all, _home.Path(), {variable});
        EXPECT_EQ(user.Finish(), 0) << user.Written();
    };
    const auto point = [](std::pair<int, int> at) {
        return std::vector<std::string>{"mousemove", "--window", "%1", std::to_string(at.first),
                                        std::to_string(at.second)};
    };
    const auto click = [&](std::pair<int, int> at) {
        std::vector<std::string> arguments = point(at);
        arguments.insert(arguments.end(), {"click", "1"});
        xdotool(arguments);
    };
    const auto countIs = [](std::string_view needle, int count) {
        return [needle = std::string(needle), count](const std::string& written) {
            return Occurrences(written, needle) >= count;
        };
    };

    click(At::kName);
    xdotool({"key", "ctrl+a", "type", "zoe"});

    // Picking the team room moves the client there over a new connection; the menu stays.
    click(At::kSecondRoom);
    ASSERT_TRUE(game.WaitFor("Joined room 2 with ")) << both();
    std::smatch joined;
    ASSERT_TRUE(server.WaitUntil([&](const std::string& written) {
        return std::regex_search(written, joined, std::regex(R"(Player (\d+) joined room 2)"));
    })) << both();
    const std::string player = joined[1].str();

    click(At::kPlay);
    ASSERT_TRUE(server.WaitFor("Player " + player + " plays as \"zoe\" in room 2")) << both();
    ASSERT_TRUE(game.WaitFor("Game state Mitosa::App::BattleState is ready")) << both();

    // The pointer at the right steers there; at the left, the target lands left of where it was.
    xdotool(point(At::kFarRight));
    std::size_t mark = server.Written().size();
    int rightX = 0;
    ASSERT_TRUE(server.WaitUntil([&](const std::string& written) {
        const std::vector<int> xs = MoveTargetsX(written, player, mark);
        if (xs.size() < 2) return false;
        rightX = xs.back();
        return true;
    })) << both();
    xdotool(point(At::kFarLeft));
    mark = server.Written().size();
    EXPECT_TRUE(server.WaitUntil([&](const std::string& written) {
        const std::vector<int> xs = MoveTargetsX(written, player, mark);
        return std::ranges::any_of(xs, [&](int x) { return x < rightX; });
    })) << "no target left of "
        << rightX << "\n"
        << both();

    // Q splits and Space feeds, toward the pointer.
    xdotool({"key", "q"});
    EXPECT_TRUE(server.WaitFor("Player " + player + " sends split at")) << both();
    xdotool({"key", "space"});
    EXPECT_TRUE(server.WaitFor("Player " + player + " sends feed at")) << both();

    // The menu button asks first; OK takes the player out of play, and the board, seeing the cell go, returns to
    // the menu.
    click(At::kCornerButton);
    ASSERT_TRUE(game.WaitFor("Game state Mitosa::App::ExitBattleConfirmationState is ready")) << both();
    click(At::kConfirmOk);
    ASSERT_TRUE(server.WaitFor("Player " + player + " sends spectate")) << both();
    ASSERT_TRUE(game.WaitUntil(countIs(kMenuReady, 2))) << both();

    // Watching from the menu, and back.
    click(At::kSpectate);
    ASSERT_TRUE(game.WaitFor("Game state Mitosa::App::SpectateState is ready")) << both();
    click(At::kCornerButton);
    ASSERT_TRUE(game.WaitUntil(countIs(kMenuReady, 3))) << both();

    // The same room still, and Play plays again.
    click(At::kPlay);
    ASSERT_TRUE(server.WaitUntil(countIs("Player " + player + " plays as \"zoe\" in room 2", 2))) << both();

    game.Signal(SIGTERM);
    EXPECT_EQ(game.Finish(), 0) << both();
    EXPECT_TRUE(server.WaitFor("Player " + player + " left room 2")) << both();
    server.Signal(SIGTERM);
    EXPECT_EQ(server.Finish(), 0) << both();

    // The only complaint of the round is the room switch's: the client closes its first connection on purpose.
    const std::vector<std::string_view> allowed{"NetworkSocket::SocketError() disconnect reason"};
    const std::string& log = game.Written();
    int complaints = 0;
    std::size_t start = 0;
    for (std::size_t end; (end = log.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string_view line(log.data() + start, end - start);
        if (!line.starts_with("[warning]") && !line.starts_with("[error]") && !line.starts_with("[exception]"))
            continue;
        ++complaints;
        EXPECT_TRUE(std::ranges::any_of(
            allowed, [&](std::string_view text) { return line.find(text) != std::string_view::npos; }))
            << "unexpected: " << line;
    }
    EXPECT_EQ(complaints, 1) << log;
}

}  // namespace
}  // namespace Mitosa
