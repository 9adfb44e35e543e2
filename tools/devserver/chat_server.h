// The chat of the development server: a room per cluster with its recent lines, requests relayed between players,
// and moderation, over a WebSocket endpoint on loopback.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "devserver/options.h"
#include "devserver/world.h"
#include "engine/base/json.h"

namespace Mitosa::DevServer {

class ChatSession;

/// Chat rights, as flags; the client sees them in the "permissions" frame.
namespace ChatRights {
inline constexpr std::int32_t Send = 2;
inline constexpr std::int32_t Warn = 4;
inline constexpr std::int32_t BanChat = 8;
inline constexpr std::int32_t BanNickname = 16;
inline constexpr std::int32_t Moderator = 31;
}  // namespace ChatRights

/// A client joins one room with its credential; the first frame it gets is its rights, then the room's recent
/// lines. The server enforces the rights: a line needs Send, a warning Warn, a ban BanChat, a nickname ban
/// BanNickname. A banned author's lines are refused for the ban's length; an author whose nickname is banned
/// writes without a name. The bots of the rooms say something now and then. Runs on the server's thread.
class ChatServer {
public:
    using Clock = std::chrono::steady_clock;

    /// The clan a player is in, for the invitations that the chat relays; none unless the clans say otherwise.
    struct ClanCard {
        std::int32_t Id = 0;
        std::string Tag;
    };

    static constexpr std::size_t kHistory = 50;
    static constexpr std::array<std::string_view, 3> kRooms{"eu", "en", "ru"};
    static constexpr std::chrono::seconds kBotPeriod{9};

    ChatServer(boost::asio::io_context& io, boost::asio::ip::tcp::endpoint endpoint, World& world,
               const ServerOptions& options);
    ~ChatServer();

    std::uint16_t Port() const { return _port; }
    /// The rooms as the server list names them.
    static std::string RoomsText();

    std::function<ClanCard(std::int32_t playerId)> ClanOf;

    void Start();
    void Stop();

    /// The chance, from 0 to 1, that a message to a client is garbled on its way out (see `MangleText`).
    void SetMutationRate(double rate) { _mutationRate = rate; }
    /// Garbles a message as a broken peer might: a character changed, a value of the wrong type, text cut short
    /// or doubled, a field's name or its quotes lost, deep nesting, a huge number or bytes that are no UTF-8.
    static void MangleText(std::string& text, std::mt19937& random);

private:
    struct Line {
        std::int64_t Id = 0;
        std::int32_t UserId = 0;
        std::int32_t Level = 0;
        std::string Name;
        std::string Text;
        std::int32_t ClanId = 0;
        std::string ClanTag;
        Clock::time_point Written;
        /// Empty for the bots.
        std::string Author;
    };
    struct Standing {
        Clock::time_point ChatBanUntil;
        Clock::time_point NickBanUntil;
    };

    void Accept();
    void Receive(ChatSession& session, std::string_view text);
    void Join(ChatSession& session, const Json& frame);
    void Say(ChatSession& session, const Json& frame);
    void RelayFriendRequest(ChatSession& session, const Json& frame);
    void RelayFriendAnswer(ChatSession& session, const Json& frame);
    void RelayClanInvite(ChatSession& session, const Json& frame);
    void RelayClanAnswer(ChatSession& session, const Json& frame);
    void Ban(ChatSession& session, const Json& frame, bool nickname);
    void Post(const std::string& room, Line line);
    void ScheduleBots();
    void BotSays(const std::string& room);

    std::int32_t RightsOf(const std::string& credential);
    Account& AccountOf(const std::string& credential);
    const Line* FindLine(std::int64_t id) const;
    /// Each open session of the player.
    void ForPlayer(std::int32_t playerId, const std::function<void(ChatSession&)>& action);
    static std::string LineFrame(const Line& line, Clock::time_point now);
    static void Notice(ChatSession& session, std::string text);

    boost::asio::ip::tcp::acceptor _acceptor;
    World& _world;
    ServerOptions _options;
    std::uint16_t _port;
    boost::asio::steady_timer _botTimer;
    std::mt19937 _random;
    std::list<std::weak_ptr<ChatSession>> _sessions;
    std::map<std::string, std::deque<Line>> _history;
    std::map<std::string, Standing> _standing;
    /// Who invited each player into which clan, for the answer.
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> _invites;
    std::int64_t _nextLineId = 1;
    double _mutationRate = 0.0;
    bool _stopped = false;
};

}  // namespace Mitosa::DevServer
