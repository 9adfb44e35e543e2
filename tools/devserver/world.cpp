/*
 * Builds the fixed set of rooms, advances them with the social book, and finds rooms and bots by
 * id. Rooms and social book get callbacks that capture this World, so it must stay at one address
 * while they live.
 */
#include "devserver/world.h"

#include <algorithm>

#include "devserver/client_requests.h"

namespace Mitosa::DevServer {

// The option can raise the minimum protocol but not lower it below kProtocolVersion.
World::World(const ServerOptions& options)
    : _accounts(options),
      _minimumProtocol(std::max(options.MinimumProtocol, kProtocolVersion)),
      _refuseReceipts(options.RefuseReceipts),
      _logsRequests(options.LogRequests),
      _social(options.Seed, [this](std::int32_t id) { return FindBot(id); }, options.BotFriendRequestSeconds) {
    const std::vector<RoomSettings> rooms{
        {.Id = 1, .Type = 0, .Bots = options.Bots},
        {.Id = 2, .Type = 1, .Bots = options.Bots, .Teams = 3},
        {.Id = 3,
         .Type = 3,
         .Size = 200.0f,
         .SpeedFactor = 1.6f,
         .FoodCount = 350,
         .VirusCount = 6,
         .Bots = options.Bots},
    };
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        RoomSettings settings = rooms[i];
        settings.PlayerStartMass = options.StartMass;
        settings.GiantMass = options.GiantMass;
        // Each room gets its own seed: 7 gives 7, 8 and 9.
        _rooms.push_back(std::make_unique<Room>(settings, options.Seed + static_cast<std::uint32_t>(i),
                                                [this] { return NextPlayerId(); }));
    }
}

// The id wins over the type: (2, 3) gives room 2, (9, 3) room 3, and (9, 9) the first room, so the
// free-for-all must stay first.
Room& World::RoomFor(std::int32_t roomId, std::int32_t roomType) {
    for (const auto& room : _rooms) {
        if (room->Settings().Id == roomId) return *room;
    }
    for (const auto& room : _rooms) {
        if (room->Settings().Type == roomType) return *room;
    }
    return *_rooms.front();
}

void World::Step(float dt) {
    for (const auto& room : _rooms) room->Step(dt);
    // Runs after the rooms, so a bot lookup made here sees this step's players.
    _social.Step(dt);
}

std::optional<SocialBook::SeenBot> World::FindBot(std::int32_t playerId) const {
    for (const auto& room : _rooms) {
        const auto found = room->Players().find(playerId);
        // A player with a Member or marked Still doesn't count as a bot; the search moves on to
        // the next room.
        if (found == room->Players().end() || found->second.Member != nullptr || found->second.Still) continue;
        return SocialBook::SeenBot{.Name = found->second.Card.Name,
                                   .Level = found->second.Card.Level,
                                   .RoomId = room->Settings().Id,
                                   .RoomType = room->Settings().Type};
    }
    return std::nullopt;
}

}  // namespace Mitosa::DevServer
