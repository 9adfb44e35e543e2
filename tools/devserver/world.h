// Everything the game server keeps: accounts, rooms and the player ids handed out.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "devserver/account_links.h"
#include "devserver/accounts.h"
#include "devserver/options.h"
#include "devserver/room.h"
#include "devserver/social.h"

namespace Mitosa::DevServer {

/// The server's state, touched only from its one thread. It holds a free-for-all, a team and a fast room.
class World {
public:
    explicit World(const ServerOptions& options);

    AccountBook& Accounts() { return _accounts; }
    AccountLinks& Links() { return _links; }
    SocialBook& Social() { return _social; }
    const std::vector<std::unique_ptr<Room>>& Rooms() const { return _rooms; }
    /// The room of that id; else the first of that type; else the free-for-all.
    Room& RoomFor(std::int32_t roomId, std::int32_t roomType);
    std::int32_t NextPlayerId() { return _nextPlayerId++; }
    /// A client that speaks an older protocol is outdated.
    std::int32_t MinimumProtocol() const { return _minimumProtocol; }
    bool RefusesReceipts() const { return _refuseReceipts; }
    bool LogsRequests() const { return _logsRequests; }

    void Step(float dt);

private:
    /// A bot that plays in one of the rooms.
    std::optional<SocialBook::SeenBot> FindBot(std::int32_t playerId) const;

    AccountBook _accounts;
    AccountLinks _links;
    std::int32_t _nextPlayerId = 1;
    std::int32_t _minimumProtocol;
    bool _refuseReceipts;
    bool _logsRequests;
    std::vector<std::unique_ptr<Room>> _rooms;
    SocialBook _social;
};

}  // namespace Mitosa::DevServer
