/*
 * Keeps friendships and clans in memory for players and bots alike. Connect ties an account to a
 * member that lasts across log-ins. Receive then decodes a player's packet and hands it to Handle,
 * which changes the shared members and clans and sends fresh lists or cards through the sessions
 * of those concerned. Delayed work (bots' answers, expiring requests, clans due to end) waits in
 * queues and time fields until Step moves the clock on. Members refer to clans by id, while clans
 * and friend maps point straight at members, so leaving and disbanding must clear both sides.
 */
#include "devserver/social.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "devserver/accounts.h"
#include "engine/base/log.h"
#include "engine/base/text.h"

namespace Mitosa::DevServer {
namespace {

// A friend request answered with another value is used up without making a friendship.
constexpr std::int32_t kAccepted = 0;
/// The request id of an answer to a request that the chat passed on.
constexpr std::int32_t kChatRequest = -1;
// The room type of a member who has not been placed in a room.
constexpr std::uint8_t kNoRoom = 255;
/// The leader's permission flags and a member's, as the server sends them.
constexpr std::int32_t kLeaderPermissions = 0xFF;
constexpr std::int32_t kMemberPermissions = 1;
// Both pairs of limits are inclusive and count UTF-16 units, not bytes.
constexpr std::size_t kMinTag = 2, kMaxTag = 4;
constexpr std::size_t kMinName = 3, kMaxName = 24;
constexpr std::uint8_t kFieldDescription = 1;

// Goes out as one byte in the clan creation answer, so the numbers are part of the wire format.
enum class CreateError : std::uint8_t { Ok = 0, TagBusy = 1, WrongTag = 2, WrongName = 3, Unknown = 10 };

// Wall-clock seconds, used for a clan's creation and disbanding times. Requests, bots' answers and
// last-seen times run on `_now` instead, which moves only with Step; the two clocks must not be
// compared.
std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// A tag of 2 to 4 characters with no markup and no white space.
bool ValidTag(std::string_view tag) {
    // Counting UTF-16 units lets "ЯДРО" pass with length 4, though it takes 8 bytes in UTF-8. The
    // search for forbidden characters can still go by bytes, as ASCII values do not occur inside a
    // multi-byte UTF-8 character.
    const std::size_t length = Utf16Length(tag);
    return length >= kMinTag && length <= kMaxTag && tag.find_first_of("<> \t\n") == std::string_view::npos;
}

}  // namespace

// A player with an account, or a bot. `_members` owns it through a unique_ptr, so its address
// stays put when that list grows; friend maps, clans and pending requests rely on this and keep
// plain pointers.
struct SocialBook::Member {
    std::int32_t PlayerId = 0;
    // Name and Level are read for bots; a member with an account takes both from the account,
    // through NameOf and LevelOf.
    std::string Name;
    std::int16_t Level = 1;
    Account* OwnAccount = nullptr;
    // Null for bots and for players who are not connected, so it is tested before each send.
    IRoomMember* Session = nullptr;
    bool Bot = false;
    bool Online = false;
    // Negative for no room; LocationOf then reports no place even if the member is online.
    std::int32_t RoomId = -1;
    std::int32_t RoomType = kNoRoom;
    // On the `_now` clock, not Unix time. Seeded bots have negative values, meaning before the
    // clock's zero.
    double LastOnline = 0.0;
    /// Each friend, with the tag this member gave them.
    std::map<Member*, std::string> Friends;
    // 0 for none. It has to agree with the clan's Members list, and for a player also with the
    // account's copy.
    std::int32_t ClanId = 0;
    /// A bot's friend request to this player is due then; negative for none.
    double BotRequestAt = -1.0;
};

// Owned by `_clans` and found by id. A clan left without members is ended at once.
struct SocialBook::Clan {
    std::int32_t Id = 0;
    std::string Tag;
    std::string Name;
    std::string Description;
    // Points at one of Members; the leader's rights are checked by comparing this pointer.
    Member* Leader = nullptr;
    std::vector<Member*> Members;
    // Open invitations. An answer takes the entry out, so one invitation lets a player or bot join
    // at most once.
    std::set<Member*> Invited;
    // The part of the power that does not depend on members; Score adds 100 for each member level.
    // A clan founded by a player starts with 0 here and in the weekly and monthly scores.
    std::int64_t BaseScore = 0;
    std::int64_t Weekly = 0;
    std::int64_t Monthly = 0;
    std::int64_t CreatedAt = 0;
    /// Unix seconds; 0 for none.
    std::int64_t DisbandAt = 0;
};

// Reads the account at the time of the call, so a changed name shows in the next list or card
// without being copied here.
const std::string& SocialBook::NameOf(const Member& member) {
    return member.OwnAccount ? member.OwnAccount->LastName : member.Name;
}

std::int16_t SocialBook::LevelOf(const Member& member) {
    return member.OwnAccount ? static_cast<std::int16_t>(member.OwnAccount->Level) : member.Level;
}

// A botRequestSeconds of zero or less turns off the friend request that a bot sends to a new
// player. `findBot` may be empty; then only members already in the book can be found.
SocialBook::SocialBook(std::uint32_t seed, BotFinder findBot, double botRequestSeconds)
    : _findBot(std::move(findBot)), _random(seed), _botRequestSeconds(botRequestSeconds) {
    SeedClans();
}

// Defined here because Member and Clan are complete only in this file, and destroying their
// unique_ptrs needs the complete types.
SocialBook::~SocialBook() = default;

void SocialBook::SeedClans() {
    struct Seed {
        const char* Tag;
        const char* Name;
        const char* Description;
        std::vector<std::pair<const char*, int>> Members;
    };
    const std::vector<Seed> seeds{
        {"MITO",
         "Mitochondria",
         "Powerhouse of the board. We split together.",
         {{"Krebs", 42}, {"Cristae", 17}, {"Matrix", 23}, {"ATP", 8}}},
        {"RNA",
         "Ribosome Crew",
         "Reading the board one codon at a time.",
         {{"Codon", 31}, {"Anticodon", 12}, {"Polymerase", 26}}},
        {"ЯДРО",
         "Ядро",
         "Держимся вместе и делимся только по делу.",
         {{"Хроматин", 37}, {"Ядрышко", 19}, {"Мембрана", 9}, {"Оболочка", 14}, {"Пора", 5}}},
        {"PHG", "Phage Hunters", "Viruses fear us.", {{"Lysis", 55}, {"Capsid", 21}}},
    };
    // The weekly and monthly scores are scaled down from the same range: a draw of 90000 gives
    // 9000 for the week or 30000 for the month. The draws come from `_random`, so they follow the
    // seed given to the constructor.
    std::uniform_int_distribution<std::int64_t> score(1000, 90000);
    for (const Seed& seed : seeds) {
        auto clan = std::make_unique<Clan>();
        clan->Id = _nextClanId++;
        clan->Tag = seed.Tag;
        clan->Name = seed.Name;
        clan->Description = seed.Description;
        clan->BaseScore = score(_random);
        clan->Weekly = score(_random) / 10;
        clan->Monthly = score(_random) / 3;
        clan->CreatedAt = UnixNow();
        for (const auto& [name, level] : seed.Members) {
            Member& bot = NewBot(name, static_cast<std::int16_t>(level));
            bot.ClanId = clan->Id;
            // Every other bot plays, in the free-for-all.
            if (clan->Members.size() % 2 == 0) {
                bot.Online = true;
                bot.RoomId = 1;
                bot.RoomType = 0;
            }
            // Counted before the bot is added: the first gets -3600, the second -7200. With the
            // clock at 0, the second, who is offline, shows as last seen two hours ago. For online
            // bots the value is not shown.
            bot.LastOnline = -3600.0 * static_cast<double>(clan->Members.size() + 1);
            clan->Members.push_back(&bot);
        }
        // Each seed has at least one member, which front() needs. The first one listed leads.
        clan->Leader = clan->Members.front();
        _clans.push_back(std::move(clan));
    }
}

// Gives the bot an id from the book's own counter and enters it in the index. The reference
// returned stays valid after the move, because only the owning pointer moves, not the member.
SocialBook::Member& SocialBook::NewBot(std::string name, std::int16_t level) {
    auto bot = std::make_unique<Member>();
    bot->PlayerId = _nextBotId++;
    bot->Name = std::move(name);
    bot->Level = level;
    bot->Bot = true;
    Member& member = *bot;
    _byPlayer[member.PlayerId] = &member;
    _members.push_back(std::move(bot));
    return member;
}

// Must run before the player's packets can be received. The member is found by the account's
// address, so friends and clan survive a new log-in under another player id. The account must
// therefore stay at the same address while the book lives, and the session must stay alive until
// Disconnect.
void SocialBook::Connect(std::int32_t playerId, Account& account, IRoomMember& session, std::int32_t roomId,
                         std::int32_t roomType) {
    // A reference into the map: for an account not seen before it is a null entry, which is filled
    // in below.
    Member*& known = _byAccount[&account];
    if (!known) {
        _members.push_back(std::make_unique<Member>());
        known = _members.back().get();
        known->OwnAccount = &account;
        // Set only when the member is first made, so a later log-in does not start the wait again.
        if (_botRequestSeconds > 0.0) known->BotRequestAt = _now + _botRequestSeconds;
    }
    Member& member = *known;
    // Drops the index entry of the previous log-in. A player who was 5 and returns as 9 is then
    // found under 9 alone.
    _byPlayer.erase(member.PlayerId);
    member.PlayerId = playerId;
    member.Session = &session;
    member.Online = true;
    member.RoomId = roomId;
    member.RoomType = roomType;
    member.LastOnline = _now;
    _byPlayer[playerId] = &member;
    // The profile sent at the log-in names the clan.
    account.ClanId = member.ClanId;
    account.ClanPermissions = 0;
    if (const Clan* clan = ClanById(member.ClanId)) {
        account.ClanPermissions = clan->Leader == &member ? kLeaderPermissions : kMemberPermissions;
    }
}

// The member stays in the index and in its clan and friend lists, shown as offline. Bots are left
// alone, as they have no session to close.
void SocialBook::Disconnect(std::int32_t playerId) {
    Member* member = ByPlayer(playerId);
    if (!member || member->Bot) return;
    member->Session = nullptr;
    member->Online = false;
    member->LastOnline = _now;
    // Open requests from or to this player are dropped, so neither side can answer them after the
    // log-out.
    std::erase_if(_pendingFriends, [member](const PendingFriend& p) { return p.From == member || p.To == member; });
}

// Looks in the book first and then asks `_findBot` about bots met in a room. One found that way
// becomes a lasting member, so it can be befriended or invited like the seeded bots. Null when
// neither knows the id.
SocialBook::Member* SocialBook::FindOrSeeBot(std::int32_t playerId) {
    if (Member* known = ByPlayer(playerId)) return known;
    const std::optional<SeenBot> seen = _findBot ? _findBot(playerId) : std::nullopt;
    if (!seen) return nullptr;
    Member& bot = NewBot(seen->Name, seen->Level);
    // NewBot has indexed the bot under a number of its own. That entry is replaced by the id under
    // which players see the bot, so it is not listed twice.
    _byPlayer.erase(bot.PlayerId);
    bot.PlayerId = playerId;
    _byPlayer[playerId] = &bot;
    bot.Online = true;
    bot.RoomId = seen->RoomId;
    bot.RoomType = seen->RoomType;
    return &bot;
}

// Returns false when the packet is not taken: too short, outside the social range of first bytes,
// from an unknown player or not readable. True means it was read, even if Handle then refused the
// request.
bool SocialBook::Receive(std::int32_t playerId, std::span<const std::uint8_t> body) {
    if (body.size() < 2 || body[0] < 0x04 || body[0] > 0x06) return false;
    Member* me = ByPlayer(playerId);
    if (!me) return false;
    if (const std::optional<SocialRequest> request = ReadSocialRequest(body)) {
        Handle(*me, *request);
        return true;
    }
    return false;
}

// Picks the branch by the request's type at compile time. A request that breaks a rule, such as a
// clan change by someone who is not the leader, is mostly dropped without an answer; CreateClan
// reports its errors.
void SocialBook::Handle(Member& me, const SocialRequest& request) {
    std::visit(
        [&](const auto& r) {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, AddFriendRequest>) {
                AddFriend(me, r);
            } else if constexpr (std::is_same_v<R, AnswerFriendRequest>) {
                AnswerFriend(me, r);
            } else if constexpr (std::is_same_v<R, EditFriendRequest>) {
                // The tag is this member's private label, so only their own list changes and is
                // sent again. The contains check keeps the assignment from adding a friend.
                if (Member* other = ByPlayer(r.FriendId); other && me.Friends.contains(other)) {
                    me.Friends[other] = r.Tag;
                    SendFriendList(me);
                }
            } else if constexpr (std::is_same_v<R, RemoveFriendRequest>) {
                // Friendship ends on both sides, and the other player sees it at once if
                // connected. The sender gets their list back even when the id is unknown.
                if (Member* other = ByPlayer(r.FriendId)) {
                    me.Friends.erase(other);
                    other->Friends.erase(&me);
                    SendFriendList(*other);
                }
                SendFriendList(me);
            } else if constexpr (std::is_same_v<R, FriendListRequest>) {
                SendFriendList(me);
            } else if constexpr (std::is_same_v<R, ClanInfoRequest>) {
                SendClan(me, r.ClanId);
            } else if constexpr (std::is_same_v<R, RemoveClanMemberRequest>) {
                Clan* clan = ClanById(me.ClanId);
                Member* other = ByPlayer(r.PlayerId);
                // The leader cannot dismiss themselves here; leaving goes through
                // LeaveClanRequest, which passes the lead on.
                if (clan && other && clan->Leader == &me && other != &me && other->ClanId == clan->Id) {
                    RemoveFromClan(*other, true);
                }
            } else if constexpr (std::is_same_v<R, DisbandClanRequest>) {
                if (Clan* clan = ClanById(me.ClanId); clan && clan->Leader == &me) {
                    // Only sets the time; the clan works on until Step finds it reached, and the
                    // leader can cancel until then. Asking again starts the wait anew.
                    clan->DisbandAt = UnixNow() + static_cast<std::int64_t>(kDisbandSeconds);
                    SendClanToMembers(*clan);
                }
            } else if constexpr (std::is_same_v<R, CancelDisbandRequest>) {
                if (Clan* clan = ClanById(me.ClanId); clan && clan->Leader == &me) {
                    clan->DisbandAt = 0;
                    SendClanToMembers(*clan);
                }
            } else if constexpr (std::is_same_v<R, CreateClanRequest>) {
                CreateClan(me, r);
            } else if constexpr (std::is_same_v<R, ClanInviteRequest>) {
                Invite(me, r.PlayerId);
            } else if constexpr (std::is_same_v<R, ClanInviteAnswerRequest>) {
                Clan* clan = ClanById(r.ClanId);
                // The order matters: the invitation is erased before the answer is looked at, so a
                // refusal uses it up too, as does accepting while already in a clan.
                if (clan && clan->Invited.erase(&me) > 0 && r.Accepted && me.ClanId == 0) Join(me, *clan);
            } else if constexpr (std::is_same_v<R, LeaveClanRequest>) {
                if (me.ClanId != 0) RemoveFromClan(me, false);
            } else if constexpr (std::is_same_v<R, EditClanRequest>) {
                Clan* clan = ClanById(me.ClanId);
                if (clan && clan->Leader == &me && r.Field == kFieldDescription) {
                    clan->Description = r.Description;
                    SendClanToMembers(*clan);
                }
            } else if constexpr (std::is_same_v<R, ClanRatingsRequest>) {
                SendRatings(me, r.Kind);
            }
        },
        request);
}

// Files a request and shows it to a connected player. A bot has no session, so its acceptance is
// timed here and carried out by Step. Unknown ids, oneself and existing friends are ignored.
void SocialBook::AddFriend(Member& me, const AddFriendRequest& request) {
    Member* other = FindOrSeeBot(request.FriendId);
    if (!other || other == &me || me.Friends.contains(other)) return;
    PendingFriend pending{.Id = _nextRequestId++,
                          .From = &me,
                          .To = other,
                          .Tag = request.Tag,
                          .AnswerAt = other->Bot ? _now + kBotAnswerSeconds : -1.0,
                          .ExpiresAt = _now + kRequestLifetime};
    if (other->Session) other->Session->Send(SocialPackets::FriendRequest(pending.Id, NameOf(me), LevelOf(me)));
    // The request to a player who is offline is not kept.
    if (!other->Bot && !other->Session) return;
    _pendingFriends.push_back(std::move(pending));
}

void SocialBook::AnswerFriend(Member& me, const AnswerFriendRequest& request) {
    // Matching the receiver as well as the id means that only the player who was asked can accept.
    const auto found = std::find_if(_pendingFriends.begin(), _pendingFriends.end(),
                                    [&](const PendingFriend& p) { return p.Id == request.RequestId && p.To == &me; });
    if (found == _pendingFriends.end()) {
        // An answer to a request that came through the chat names the asker instead.
        if (request.RequestId != kChatRequest || !_chatFriendRequests.erase({request.RequesterId, me.PlayerId})) return;
        Member* asker = ByPlayer(request.RequesterId);
        if (asker && asker != &me && request.Answer == kAccepted) Befriend(*asker, me, std::string());
        return;
    }
    // Copied first, as erasing the entry ends the life of what `found` points at.
    const PendingFriend pending = *found;
    _pendingFriends.erase(found);
    if (request.Answer == kAccepted) Befriend(*pending.From, *pending.To, pending.Tag);
}

// The asker's tag is stored on the asker's side only. If A asks B with the tag "mate", A sees B as
// "mate" and B sees A with no tag; try_emplace leaves a tag that B had already given A.
void SocialBook::Befriend(Member& from, Member& to, const std::string& tag) {
    from.Friends[&to] = tag;
    to.Friends.try_emplace(&from, std::string());
    SendFriendList(from);
    SendFriendList(to);
}

// Reports the first failed check, in this order: already in a clan, bad tag, bad name, tag in use.
// Nothing is changed before the last check has passed.
void SocialBook::CreateClan(Member& me, const CreateClanRequest& request) {
    const auto answer = [&](CreateError error, std::int32_t clanId) {
        if (me.Session) {
            me.Session->Send(SocialPackets::ClanCreateResult(static_cast<std::uint8_t>(error), clanId,
                                                             error == CreateError::Ok ? kLeaderPermissions : 0));
        }
    };
    if (me.ClanId != 0) return answer(CreateError::Unknown, 0);
    if (!ValidTag(request.Tag)) return answer(CreateError::WrongTag, 0);
    // Spaces around the name do not count and are not stored: "  Bob " becomes "Bob", whose 3
    // units are just enough.
    const std::size_t nameLength = Utf16Length(Trim(request.Name));
    if (nameLength < kMinName || nameLength > kMaxName) return answer(CreateError::WrongName, 0);
    for (const auto& clan : _clans) {
        // Case is ignored, so "rna" is refused while "RNA" exists.
        if (EqualsIgnoreCase(clan->Tag, request.Tag)) return answer(CreateError::TagBusy, 0);
    }
    auto clan = std::make_unique<Clan>();
    clan->Id = _nextClanId++;
    clan->Tag = request.Tag;
    clan->Name = std::string(Trim(request.Name));
    clan->Description = request.Description;
    clan->Leader = &me;
    clan->Members.push_back(&me);
    clan->CreatedAt = UnixNow();
    me.ClanId = clan->Id;
    // Kept apart because `clan` is null once it has been moved into the list.
    const std::int32_t id = clan->Id;
    _clans.push_back(std::move(clan));
    if (me.OwnAccount) {
        me.OwnAccount->ClanId = id;
        me.OwnAccount->ClanPermissions = kLeaderPermissions;
    }
    Log::Info("Player {} founded clan {} [{}]", me.PlayerId, id, request.Tag);
    answer(CreateError::Ok, id);
}

// Only a leader can invite, and only someone without a clan while there is room. A bot's
// acceptance is queued for Step. Inviting the same bot twice queues two joins, but the first uses
// up the single invitation and the second does nothing.
void SocialBook::Invite(Member& me, std::int32_t playerId) {
    Clan* clan = ClanById(me.ClanId);
    Member* other = FindOrSeeBot(playerId);
    if (!clan || !other || clan->Leader != &me || other->ClanId != 0) return;
    if (clan->Members.size() >= kMemberLimit) return;
    clan->Invited.insert(other);
    if (other->Bot) _pendingJoins.push_back({other, clan->Id, _now + kBotAnswerSeconds});
}

void SocialBook::Join(Member& who, Clan& clan) {
    // Checked again because the clan may have filled up since the invitation was sent.
    if (clan.Members.size() >= kMemberLimit) return;
    clan.Members.push_back(&who);
    who.ClanId = clan.Id;
    if (who.OwnAccount) {
        who.OwnAccount->ClanId = clan.Id;
        who.OwnAccount->ClanPermissions = kMemberPermissions;
    }
    // Sent after the account is updated, so that the profile already names the new clan.
    SendProfile(who);
    SendClanToMembers(clan);
}

// Serves both leaving and dismissal; `dismissed` only chooses the packet that the departing player
// gets. The rest of the clan receives a new card.
void SocialBook::RemoveFromClan(Member& who, bool dismissed) {
    Clan* clan = ClanById(who.ClanId);
    if (!clan) return;
    std::erase(clan->Members, &who);
    who.ClanId = 0;
    if (who.OwnAccount) {
        who.OwnAccount->ClanId = 0;
        who.OwnAccount->ClanPermissions = 0;
    }
    if (who.Session) {
        who.Session->Send(dismissed ? SocialPackets::DismissedFromClan() : SocialPackets::ClanNotFound(clan->Id));
    }
    if (clan->Members.empty()) {
        EndClan(clan->Id);
        // EndClan has destroyed the clan, so `clan` must not be used past this point.
        return;
    }
    // The departed member is already out of the list and the list is not empty, so front() is the
    // member who has been in it longest.
    if (clan->Leader == &who) clan->Leader = clan->Members.front();
    SendClanToMembers(*clan);
}

void SocialBook::EndClan(std::int32_t clanId) {
    const auto found =
        std::find_if(_clans.begin(), _clans.end(), [clanId](const auto& clan) { return clan->Id == clanId; });
    if (found == _clans.end()) return;
    // Taking ownership first keeps the members and the tag readable after the clan has left the
    // list; it is destroyed when this method returns. Joins still queued for it find no clan by
    // that id and lapse.
    std::unique_ptr<Clan> clan = std::move(*found);
    _clans.erase(found);
    for (Member* member : clan->Members) {
        member->ClanId = 0;
        if (member->OwnAccount) {
            member->OwnAccount->ClanId = 0;
            member->OwnAccount->ClanPermissions = 0;
        }
        if (member->Session) member->Session->Send(SocialPackets::ClanNotFound(clanId));
    }
    Log::Info("Clan {} [{}] is disbanded", clanId, clan->Tag);
}

// Advances the clock by `dt` seconds and carries out what has become due. Due entries are first
// moved out of their queues and then acted on, so the queues are not being rearranged while
// friendships and joins send packets.
void SocialBook::Step(float dt) {
    _now += static_cast<double>(dt);
    std::vector<PendingFriend> due;
    std::erase_if(_pendingFriends, [&](const PendingFriend& p) {
        // The Bot test is needed because requests to players carry -1 as AnswerAt, which would
        // otherwise count as due at once. An answer due in the same step as the expiry still
        // counts.
        if (p.To->Bot && p.AnswerAt <= _now) {
            due.push_back(p);
            return true;
        }
        return p.ExpiresAt <= _now;
    });
    for (const PendingFriend& p : due) Befriend(*p.From, *p.To, p.Tag);

    std::vector<PendingJoin> joins;
    std::erase_if(_pendingJoins, [&](const PendingJoin& p) {
        if (p.At > _now) return false;
        joins.push_back(p);
        return true;
    });
    for (const PendingJoin& p : joins) {
        Clan* clan = ClanById(p.ClanId);
        // The bot may have joined another clan or the clan may have ended while the answer was
        // waiting, so everything is checked anew.
        if (clan && clan->Invited.erase(p.Who) > 0 && p.Who->ClanId == 0) Join(*p.Who, *clan);
    }

    for (const auto& member : _members) {
        // If the time comes while the player is away, the request waits for the next log-in.
        if (member->BotRequestAt < 0.0 || member->BotRequestAt > _now || !member->Session) continue;
        member->BotRequestAt = -1.0;
        for (const auto& candidate : _members) {
            // Takes the first bot in the book that is not yet a friend, usually a seeded one, as
            // those are made first. The break limits it to one request.
            if (!candidate->Bot || member->Friends.contains(candidate.get())) continue;
            PendingFriend pending{.Id = _nextRequestId++,
                                  .From = candidate.get(),
                                  .To = member.get(),
                                  .AnswerAt = -1.0,
                                  .ExpiresAt = _now + kRequestLifetime};
            member->Session->Send(SocialPackets::FriendRequest(pending.Id, NameOf(*candidate), LevelOf(*candidate)));
            _pendingFriends.push_back(std::move(pending));
            break;
        }
    }

    const std::int64_t unixNow = UnixNow();
    std::vector<std::int32_t> ended;
    for (const auto& clan : _clans) {
        if (clan->DisbandAt != 0 && clan->DisbandAt <= unixNow) ended.push_back(clan->Id);
    }
    // Done after the search because EndClan erases from `_clans`, which would upset a loop still
    // running over it.
    for (const std::int32_t id : ended) EndClan(id);
}

// 0 both for a player without a clan and for an unknown id.
std::int32_t SocialBook::ClanOf(std::int32_t playerId) const {
    const Member* member = ByPlayer(playerId);
    return member ? member->ClanId : 0;
}

// Remembers that the chat passed on a friend request, so that AnswerFriend can accept an answer
// carrying the chat's request id.
void SocialBook::NoteChatFriendRequest(std::int32_t askerId, std::int32_t askedId) {
    _chatFriendRequests.insert({askerId, askedId});
}

std::string SocialBook::ClanTag(std::int32_t clanId) const {
    const Clan* clan = ClanById(clanId);
    return clan ? clan->Tag : std::string();
}

// Finds bots and offline players as well; a result does not mean that there is a session.
SocialBook::Member* SocialBook::ByPlayer(std::int32_t playerId) const {
    const auto found = _byPlayer.find(playerId);
    return found == _byPlayer.end() ? nullptr : found->second;
}

SocialBook::Clan* SocialBook::ClanById(std::int32_t clanId) const {
    // Zero stands for no clan, so callers can pass a member's ClanId without testing it.
    if (clanId == 0) return nullptr;
    for (const auto& clan : _clans) {
        if (clan->Id == clanId) return clan.get();
    }
    return nullptr;
}

SocialLocation SocialBook::LocationOf(const Member& member) const {
    SocialLocation location;
    if (member.Online && member.RoomId >= 0) {
        location.RoomType = static_cast<std::uint8_t>(member.RoomType);
        location.RoomId = static_cast<std::int16_t>(member.RoomId);
    } else {
        // No room the client knows: an empty cluster reads as none.
        location.Cluster.clear();
    }
    return location;
}

// Whole seconds, rounded down: 7200.9 gives 7200. The clamp comes before the cast because
// converting a double that does not fit the integer is undefined.
std::int32_t SocialBook::SecondsSince(const Member& member) const {
    if (member.Online) return 0;
    const double seconds = std::floor(_now - member.LastOnline);
    return static_cast<std::int32_t>(std::clamp(seconds, 0.0, double{std::numeric_limits<std::int32_t>::max()}));
}

FriendEntry SocialBook::FriendEntryOf(const Member& owner, const Member& other) const {
    // The map's keys are non-const pointers, so the search needs the cast; the member is not
    // changed.
    const auto tag = owner.Friends.find(const_cast<Member*>(&other));
    return FriendEntry{.Id = other.PlayerId,
                       .Tag = tag == owner.Friends.end() ? std::string() : tag->second,
                       .Name = NameOf(other),
                       .Level = LevelOf(other),
                       .Online = other.Online,
                       .SecondsSinceOnline = SecondsSince(other),
                       .Location = LocationOf(other)};
}

// Sends the whole list, not the change. Its order follows the members' addresses and so carries no
// meaning.
void SocialBook::SendFriendList(Member& member) const {
    if (!member.Session) return;
    std::vector<FriendEntry> entries;
    for (const auto& [other, tag] : member.Friends) entries.push_back(FriendEntryOf(member, *other));
    member.Session->Send(SocialPackets::FriendList(entries));
}

void SocialBook::SendProfile(Member& member) const {
    if (member.Session && member.OwnAccount)
        member.Session->Send(ServerPackets::MyPlayerInfo(member.OwnAccount->Profile()));
}

// Kind 1 is the week, 2 the month, and other values mean power. Four members of levels 42, 17, 23
// and 8 add 9000 to the base score, so power changes as members come, go or gain levels.
std::int64_t SocialBook::Score(const Clan& clan, std::uint8_t kind) const {
    switch (kind) {
        case 1:
            return clan.Weekly;
        case 2:
            return clan.Monthly;
        default:
            break;
    }
    std::int64_t power = clan.BaseScore;
    for (const Member* member : clan.Members) power += std::int64_t{LevelOf(*member)} * 100;
    return power;
}

// One more than the number of clans ahead, where the lower id wins a tie. With powers of 500, 300
// (id 2) and 300 (id 4), clan 4 is third. This is the same order as SendRatings uses for power, so
// card and table agree.
std::int32_t SocialBook::Place(const Clan& clan) const {
    const std::int64_t own = Score(clan, 0);
    std::int32_t place = 1;
    for (const auto& other : _clans) {
        if (Score(*other, 0) > own || (Score(*other, 0) == own && other->Id < clan.Id)) ++place;
    }
    return place;
}

ClanCard SocialBook::CardOf(const Clan& clan) const {
    ClanCard card{.Id = clan.Id,
                  .LeaderId = clan.Leader ? clan.Leader->PlayerId : 0,
                  .Tag = clan.Tag,
                  .Name = clan.Name,
                  .Description = clan.Description,
                  .Place = Place(clan),
                  .Power = Score(clan, 0),
                  .Weekly = clan.Weekly,
                  .Monthly = clan.Monthly,
                  .CreatedAt = clan.CreatedAt,
                  .DisbandAt = clan.DisbandAt,
                  .MemberLimit = kMemberLimit,
                  .Members = {}};
    for (const Member* member : clan.Members) {
        card.Members.push_back({.Id = member->PlayerId,
                                .ClanTag = clan.Tag,
                                .Name = NameOf(*member),
                                .Level = LevelOf(*member),
                                .Online = member->Online,
                                .SecondsSinceOnline = SecondsSince(*member),
                                .Location = LocationOf(*member),
                                .Permissions = member == clan.Leader ? kLeaderPermissions : kMemberPermissions,
                                .Experience = 0});
    }
    return card;
}

void SocialBook::SendClan(Member& member, std::int32_t clanId) const {
    if (!member.Session) return;
    const Clan* clan = ClanById(clanId);
    member.Session->Send(clan ? SocialPackets::ClanInfo(CardOf(*clan)) : SocialPackets::ClanNotFound(clanId));
}

// The card is the same for the whole clan, so it is built once and the frame is shared.
void SocialBook::SendClanToMembers(const Clan& clan) const {
    const Frame frame = SocialPackets::ClanInfo(CardOf(clan));
    for (const Member* member : clan.Members) {
        if (member->Session) member->Session->Send(frame);
    }
}

void SocialBook::SendRatings(Member& member, std::uint8_t kind) const {
    if (!member.Session) return;
    std::vector<const Clan*> order;
    for (const auto& clan : _clans) order.push_back(clan.get());
    std::sort(order.begin(), order.end(), [&](const Clan* left, const Clan* right) {
        const std::int64_t a = Score(*left, kind), b = Score(*right, kind);
        // The id decides between equal scores, which gives a fixed order from one request to the
        // next.
        return a != b ? a > b : left->Id < right->Id;
    });
    std::vector<RatingEntry> entries;
    for (const Clan* clan : order) {
        entries.push_back({.ClanId = clan->Id,
                           .Tag = clan->Tag,
                           .Name = clan->Name,
                           .Members = static_cast<std::int32_t>(clan->Members.size()),
                           .Score = Score(*clan, kind)});
    }
    // A kind above 2 was scored as power, so it is labelled 0 to match: a request for 7 is
    // answered as the power table.
    member.Session->Send(SocialPackets::ClanRatings(kind > 2 ? 0 : kind, entries));
}

}  // namespace Mitosa::DevServer
