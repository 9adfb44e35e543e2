// What the server is started with.
#pragma once

#include <cstdint>
#include <string>

namespace Mitosa::DevServer {

/// The program serves its server list here unless told otherwise; the client looks here by default.
inline constexpr std::uint16_t kDefaultHttpPort = 47180;

struct ServerOptions {
    std::uint32_t Seed = 1;
    /// 0 takes any free port.
    std::uint16_t HttpPort = 0;
    std::uint16_t GamePort = 0;
    /// The same game over WebSocket.
    std::uint16_t WebSocketPort = 0;
    /// A new account starts here: level 5 opens the clans.
    std::int32_t Level = 5;
    std::int32_t Coins = 1000;
    /// The chat permission flags a new account gets: read, visible nickname and send.
    std::int32_t ChatRights = 3;
    /// The chat over WebSocket; without it the server list has no chat block.
    bool Chat = true;
    std::uint16_t ChatPort = 0;
    /// The credential of the account that has every chat right.
    std::string ChatModerator;
    /// Bots in each room.
    int Bots = 8;
    /// The mass of a player's cell on entering play.
    float StartMass = 20.0f;
    /// Above 0, each room has a still giant of this mass in its middle that eats whatever it covers.
    float GiantMass = 0.0f;
    /// The oldest protocol served; a client below it is told that it is outdated. 0 is the server's own.
    std::int32_t MinimumProtocol = 0;
    /// The game port that the server list names; 0 is the server's own. Another port sends the clients to a
    /// server that is down or silent, as a client must survive both.
    std::uint16_t ListedGamePort = 0;
    /// Every store receipt is refused, as a real server refuses a forged one.
    bool RefuseReceipts = false;
    /// Above 0, a bot asks each new player to be friends this many seconds after the player's first log-in.
    double BotFriendRequestSeconds = 0.0;
    /// Logs every request a client sends, so that a test of the real programs can follow the client's actions.
    bool LogRequests = false;
    /// The board moves only when `DevServer::Advance` says, by the time it is given, so that a client on a virtual
    /// clock can play an hour in minutes.
    bool SteppedByHand = false;
};

}  // namespace Mitosa::DevServer
