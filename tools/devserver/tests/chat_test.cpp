// The chat as a client speaks it: JSON text messages over a WebSocket, a room per cluster.
#include <gtest/gtest.h>

#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <fmt/format.h>

#include <string>

#include "devserver/dev_server.h"
#include "engine/base/json.h"
#include "raw_client.h"
#include "support/log_watch.h"

namespace Mitosa::DevServer {
namespace {

namespace websocket = boost::beast::websocket;

// Given to the server as an option and used again to join: the match is what makes a client the
// moderator.
constexpr std::string_view kModerator = "moderator-credential";

/// A client that reads with a deadline.
class ChatClient {
public:
    // Connecting and the handshake block and throw on failure, so a constructed client is ready to
    // send.
    explicit ChatClient(std::uint16_t port) : _stream(_io) {
        _stream.next_layer().connect({boost::asio::ip::make_address_v4("127.0.0.1"), port});
        _stream.handshake("127.0.0.1", "/");
        _stream.text(true);
    }

    // A blocking write; it needs no run of the io context, unlike Next.
    void Send(const Json& frame) { _stream.write(boost::asio::buffer(DumpJson(frame))); }

    /// Joins and reads the rights, which come first.
    std::int64_t Join(std::string_view credential, std::string_view room) {
        Send({{"action", "join"}, {"deviceId", credential}, {"room", room}});
        const Json rights = Next();
        EXPECT_EQ(rights["action"], "permissions");
        return rights["permissions"].get<std::int64_t>();
    }

    // Starts one read and runs the io context until it completes or the patience is used up. A
    // timeout and a read error, such as a closed connection, both end in the same exception.
    Json Next() {
        boost::beast::flat_buffer buffer;
        bool done = false;
        boost::beast::error_code error;
        _stream.async_read(buffer, [&](boost::beast::error_code e, std::size_t) {
            error = e;
            done = true;
        });
        // A context that has run out of work stays stopped, and without the restart every call
        // after the first would return at once with no message.
        _io.restart();
        _io.run_until(std::chrono::steady_clock::now() + Testing::kPatience);
        if (!done || error) throw std::runtime_error("no message in time");
        return ParseJson(boost::beast::buffers_to_string(buffer.data())).Value;
    }

    /// Skips lines until one whose text contains `text`.
    Json NextLineWith(std::string_view text) {
        // Ends with a match or with the exception from Next. The deadline applies to each message,
        // not to the whole search. Lines passed over are gone, so a test has to wait for them in
        // the order they arrive.
        while (true) {
            Json frame = Next();
            // The action is checked first, so the text is taken only from frames that are chat
            // lines.
            if (frame["action"] == "message" && frame["message"].get<std::string>().find(text) != std::string::npos) {
                return frame;
            }
        }
    }

    /// Skips lines until a frame of `action`.
    Json NextOf(std::string_view action) {
        while (true) {
            Json frame = Next();
            if (frame["action"] == action) return frame;
        }
    }

private:
    // Declared before the stream, which is built on it and must be destroyed first.
    boost::asio::io_context _io;
    websocket::stream<boost::beast::tcp_stream> _stream;
};

class ChatServerTest : public testing::Test {
protected:
    ChatServerTest() { _server.Start(); }
    ServerOptions Options() {
        ServerOptions options;
        options.ChatModerator = kModerator;
        return options;
    }
    // Options runs while the fixture is still being built, so it must not touch `_server`; the
    // constructor body starts the server afterwards.
    DevServer _server{Options()};
};

TEST_F(ChatServerTest, TheListNamesTheChatAndARoomKeepsItsRecentLines) {
    const std::string list = Testing::HttpGet(_server.HttpPort(), "/serverlist.php");
    const Json chat = ParseJson(Testing::BodyOf(list)).Value["chat"];
    EXPECT_EQ(chat["uri"], fmt::format("ws://127.0.0.1:{}/", _server.ChatPort()));
    EXPECT_EQ(chat["rooms"], "eu,en,ru");

    ChatClient ann(_server.ChatPort());
    // The rights of an ordinary player; the moderator gets 31 in the test further down.
    EXPECT_EQ(ann.Join("ann", "ru"), 3);
    // The bots have been talking: a newcomer finds their lines.
    const Json bot = ann.Next();
    EXPECT_EQ(bot["action"], "message");
    EXPECT_GT(bot["userId"].get<std::int64_t>(), 0);

    ann.Send({{"action", "message"}, {"message", "привет <b>всем</b>"}, {"name", "Ann"}});
    const Json echoed = ann.NextLineWith("привет");
    EXPECT_EQ(echoed["name"], "Ann");
    EXPECT_EQ(echoed["message"], "привет <b>всем</b>");

    ChatClient bob(_server.ChatPort());
    bob.Join("bob", "ru");
    // Bob joined after the line was sent, and the equal id shows that he got the stored line
    // itself.
    EXPECT_EQ(bob.NextLineWith("привет")["id"], echoed["id"]) << "from the history";
    ChatClient eve(_server.ChatPort());
    eve.Join("eve", "en");
    eve.Send({{"action", "message"}, {"message", "only here"}, {"name", "Eve"}});
    // Waiting for her own echo makes sure the server has handled Eve's line before Ann sends the
    // next one.
    eve.NextLineWith("only here");
    ann.Send({{"action", "message"}, {"message", "second"}, {"name", "Ann"}});
    EXPECT_EQ(bob.NextLineWith("second")["name"], "Ann") << "nothing of the other room came before it";
}

TEST_F(ChatServerTest, RequestsAreRelayedBetweenPlayers) {
    ChatClient ann(_server.ChatPort());
    ChatClient bob(_server.ChatPort());
    ann.Join("ann", "eu");
    bob.Join("bob", "eu");
    bob.Send({{"action", "message"}, {"message", "who am I"}, {"name", "Bob"}});
    // A player's chat id is learnt from a line it wrote, so Bob has to speak before Ann can name
    // him.
    const std::int64_t bobId = ann.NextLineWith("who am I")["userId"].get<std::int64_t>();

    ann.Send({{"action", "requestFriend"}, {"targetId", bobId}, {"name", "Ann"}});
    const Json request = bob.NextOf("friendRequest");
    EXPECT_EQ(request["name"], "Ann");
    // The asker's id from the request goes back as `requesterId`, which is how the answer finds
    // Ann.
    bob.Send({{"action", "friendAnswer"}, {"requesterId", request["userId"]}, {"name", "Bob"}, {"answer", true}});
    EXPECT_EQ(ann.NextLineWith("friend request")["message"], "Bob accepted your friend request.");

    ann.Send({{"action", "requestClanInvite"}, {"targetId", bobId}, {"name", "Ann"}});
    const Json invite = bob.NextOf("requestClanInvite");
    EXPECT_EQ(invite["name"], "Ann");
    // In an invitation the value to send back arrives under `clanId`, not `userId` as in a friend
    // request.
    bob.Send({{"action", "clanInviteAnswer"}, {"requesterId", invite["clanId"]}, {"answer", false}, {"name", "Bob"}});
    EXPECT_EQ(ann.NextLineWith("clan invitation")["message"], "Bob declined your clan invitation.");
}

TEST_F(ChatServerTest, TheModeratorWarnsAndBansAndOthersMayNot) {
    Mitosa::Testing::AllowLog("warned player");
    Mitosa::Testing::AllowLog("banned the");
    ChatClient mod(_server.ChatPort());
    ChatClient ann(_server.ChatPort());
    EXPECT_EQ(mod.Join(kModerator, "eu"), 31);
    ann.Join("ann", "eu");
    ann.Send({{"action", "message"}, {"message", "rude line"}, {"name", "Ann"}});
    // Moderation names a message, not a player: this one id serves for the warning and both bans
    // below.
    const std::int64_t line = mod.NextLineWith("rude line")["id"].get<std::int64_t>();
    ann.NextLineWith("rude line");

    ann.Send({{"action", "ban"}, {"messageId", line}, {"warn", false}, {"seconds", 3600}});
    // Notices from the server itself carry the user id -1, which tells them from players' lines.
    EXPECT_EQ(ann.NextLineWith("right")["userId"], -1);

    mod.Send({{"action", "ban"}, {"messageId", line}, {"warn", true}, {"seconds", 0}});
    EXPECT_EQ(ann.NextLineWith("warns you")["userId"], -1);
    mod.Send({{"action", "bannickname"}, {"messageId", line}, {"seconds", 3600}});
    // Reading the notice first makes sure the ban is in force before Ann speaks again.
    ann.NextLineWith("banned your nickname");
    ann.Send({{"action", "message"}, {"message", "nameless"}, {"name", "Ann"}});
    // A nickname ban takes away the name only; the text still reaches the room.
    EXPECT_EQ(mod.NextLineWith("nameless")["name"], "") << "the banned nickname is not shown";

    mod.Send({{"action", "ban"}, {"messageId", line}, {"warn", false}, {"seconds", 3600}});
    ann.NextLineWith("banned your chat");
    ann.Send({{"action", "message"}, {"message", "still here?"}, {"name", "Ann"}});
    // Ann's echo of "nameless" was passed over while waiting for the ban notice, so the refusal is
    // expected as the very next frame.
    EXPECT_NE(ann.Next()["message"].get<std::string>().find("banned from the chat"), std::string::npos);
}

TEST_F(ChatServerTest, AClientThatSpeaksBeforeJoiningOrSendsNonsenseIsHandled) {
    Mitosa::Testing::ExpectLog("spoke before joining");
    Mitosa::Testing::ExpectLog("no JSON object");
    Mitosa::Testing::ExpectLog("unknown chat action");
    ChatClient ann(_server.ChatPort());
    ann.Join("ann", "eu");
    // Valid JSON but an array, not an object. Neither this nor the unknown action below may cost
    // Ann her connection, which the ordinary line after them proves.
    ann.Send(Json::array({1, 2}));
    ann.Send({{"action", "dance"}});
    ann.Send({{"action", "message"}, {"message", "still fine"}, {"name", "Ann"}});
    ann.NextLineWith("still fine");

    ChatClient rude(_server.ChatPort());
    rude.Send({{"action", "message"}, {"message", "hi"}});
    // The throw shows that no message came back; it does not tell a closed connection from a wait
    // that ran out.
    EXPECT_THROW(rude.Next(), std::runtime_error);
}

}  // namespace
}  // namespace Mitosa::DevServer
