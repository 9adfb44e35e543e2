// The server's social side: friends with their online state and room, friend requests and answers, clans with
// their members, invitations, dismissals and disbands, and the clan ratings. Bots take part: a few fill clans of
// their own, and bots answer the requests and invitations they get, so that one person alone can try it all.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "devserver/room_member.h"
#include "devserver/social_packets.h"

namespace Mitosa::DevServer {

struct Account;

/// Everything here runs on the server's one thread. Friendships and clans belong to accounts, so they outlast a
/// reconnection; a player is named on the wire by the id of the connection it is on, or by the one it was last
/// seen under.
class SocialBook {
public:
    /// How long a disband stays pending before the clan goes.
    static constexpr double kDisbandSeconds = 600.0;
    /// A bot answers a request or an invitation this much later.
    static constexpr double kBotAnswerSeconds = 1.0;
    /// A friend request that nobody answers is forgotten after this long.
    static constexpr double kRequestLifetime = 30.0;
    static constexpr std::uint8_t kMemberLimit = 20;

    /// A bot that plays in a room, as a request to it finds it.
    struct SeenBot {
        std::string Name;
        std::int16_t Level = 1;
        std::int32_t RoomId = -1;
        std::int32_t RoomType = 0;
    };
    using BotFinder = std::function<std::optional<SeenBot>(std::int32_t playerId)>;

    /// The clans' own bots take ids from here on, far above the ones the rooms hand out.
    static constexpr std::int32_t kFirstBotId = 1'000'000;

    /// `findBot` finds the rooms' bots; `botRequestSeconds` above 0 has a bot ask each new player to be friends
    /// that long after the player's first log-in.
    SocialBook(std::uint32_t seed, BotFinder findBot, double botRequestSeconds = 0.0);
    ~SocialBook();

    /// A player logged in on `member` and plays in that room.
    void Connect(std::int32_t playerId, Account& account, IRoomMember& member, std::int32_t roomId,
                 std::int32_t roomType);
    void Disconnect(std::int32_t playerId);

    /// Handles a social frame of a logged-in player; false for a frame of another kind.
    bool Receive(std::int32_t playerId, std::span<const std::uint8_t> body);

    /// Bots' answers, expired requests and disbands that are due.
    void Step(float dt);

    /// The clan a player is in (0 for none).
    std::int32_t ClanOf(std::int32_t playerId) const;
    /// The tag of a clan; empty for none.
    std::string ClanTag(std::int32_t clanId) const;
    /// The chat has passed a friend request on: the asked player's answer through the game (a request id of -1,
    /// naming the asker) then counts, and only then.
    void NoteChatFriendRequest(std::int32_t askerId, std::int32_t askedId);

private:
    struct Member;
    struct Clan;
    struct PendingFriend {
        std::int32_t Id = 0;
        Member* From = nullptr;
        Member* To = nullptr;
        std::string Tag;
        double AnswerAt = 0.0;
        double ExpiresAt = 0.0;
    };
    struct PendingJoin {
        Member* Who = nullptr;
        std::int32_t ClanId = 0;
        double At = 0.0;
    };

    void Handle(Member& me, const SocialRequest& request);
    void AddFriend(Member& me, const AddFriendRequest& request);
    void AnswerFriend(Member& me, const AnswerFriendRequest& request);
    void Befriend(Member& from, Member& to, const std::string& tag);
    void CreateClan(Member& me, const CreateClanRequest& request);
    void Invite(Member& me, std::int32_t playerId);
    void Join(Member& who, Clan& clan);
    void RemoveFromClan(Member& who, bool dismissed);
    void EndClan(std::int32_t clanId);

    /// A player's name and level as the account has them now; a bot's as it was made.
    static const std::string& NameOf(const Member& member);
    static std::int16_t LevelOf(const Member& member);
    Member* ByPlayer(std::int32_t playerId) const;
    /// A known player, or a room's bot met for the first time.
    Member* FindOrSeeBot(std::int32_t playerId);
    Clan* ClanById(std::int32_t clanId) const;
    Member& NewBot(std::string name, std::int16_t level);
    void SendFriendList(Member& member) const;
    void SendClan(Member& member, std::int32_t clanId) const;
    void SendClanToMembers(const Clan& clan) const;
    void SendProfile(Member& member) const;
    void SendRatings(Member& member, std::uint8_t kind) const;
    ClanCard CardOf(const Clan& clan) const;
    FriendEntry FriendEntryOf(const Member& owner, const Member& other) const;
    SocialLocation LocationOf(const Member& member) const;
    std::int32_t SecondsSince(const Member& member) const;
    std::int64_t Score(const Clan& clan, std::uint8_t kind) const;
    std::int32_t Place(const Clan& clan) const;
    void SeedClans();

    BotFinder _findBot;
    std::int32_t _nextBotId = kFirstBotId;
    std::mt19937 _random;
    double _botRequestSeconds;
    double _now = 0.0;
    std::vector<std::unique_ptr<Member>> _members;
    std::map<const Account*, Member*> _byAccount;
    std::map<std::int32_t, Member*> _byPlayer;
    std::vector<std::unique_ptr<Clan>> _clans;
    std::vector<PendingFriend> _pendingFriends;
    /// Requests passed on by the chat: asker and asked player.
    std::set<std::pair<std::int32_t, std::int32_t>> _chatFriendRequests;
    std::vector<PendingJoin> _pendingJoins;
    std::int32_t _nextRequestId = 1;
    std::int32_t _nextClanId = 100;
};

}  // namespace Mitosa::DevServer
