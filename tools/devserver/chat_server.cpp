/*
 * Accepts chat clients, answers their JSON messages and passes lines between them. Accept makes a
 * session whose text comes back to Receive, which first demands a join and then routes each
 * message by its action. Lines of players and bots meet in Post, which numbers and stores them and
 * sends them to the room, while requests between players go by player id through ForPlayer. Bans
 * are kept by credential, so they outlast a session. Nothing here is locked, so all calls and
 * handlers must run on one thread.
 */
#include "devserver/chat_server.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>

#include "devserver/chat_session.h"
#include "engine/base/log.h"

namespace Mitosa::DevServer {
namespace {

// The sender of the server's own notices, an id that no player or bot has.
constexpr std::int32_t kSystemUser = -1;
/// The bots' ids stay clear of the players', which count up from 1.
constexpr std::int32_t kFirstBotId = 900001;
/// A ban never runs past this, whatever the moderator asks.
constexpr std::int64_t kMaxBanSeconds = 10LL * 365 * 24 * 3600;

struct Bot {
    std::string_view Name;
    std::int32_t Level;
};
constexpr std::array<Bot, 6> kBots{
    {{"Amoeba", 12}, {"Paramecium", 7}, {"Volvox", 23}, {"Euglena", 4}, {"Stentor", 31}, {"Diatom", 16}}};
constexpr std::array<std::string_view, 10> kEnglishLines{
    "Anyone up for a team game?",   "That virus came out of nowhere!", "gg everyone",
    "Who split on me just now? :)", "Feeding the tiny ones, be nice",  "The fast room is wild today",
    "Just reached a new level!",    "Watch out for the big green one", "hello from the petri dish",
    "Teaming in room 2, join us"};
constexpr std::array<std::string_view, 10> kRussianLines{
    "Кто в командную комнату?",    "Этот вирус меня разорвал!",         "Всем хорошей игры",
    "Кто меня сейчас съел? :)",    "Подкармливаю малышей, не обижайте", "В быстрой комнате жарко",
    "Ура, новый уровень!",         "Осторожно, большая зелёная клетка", "Привет из чашки Петри",
    "Собираемся во второй комнате"};

// An absent key and a value of another type both read as an empty string.
std::string Text(const Json& frame, std::string_view key) {
    const auto found = frame.find(key);
    return found != frame.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Only whole numbers count: an absent key, a string or a fraction such as 2.5 reads as 0.
std::int64_t Number(const Json& frame, std::string_view key) {
    const auto found = frame.find(key);
    if (found == frame.end() || !found->is_number_integer()) return 0;
    // An unsigned value may exceed the signed range, where a plain cast would turn it negative:
    // 18446744073709551615 becomes 9223372036854775807.
    if (found->is_number_unsigned()) {
        return static_cast<std::int64_t>(
            std::min<std::uint64_t>(found->get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()));
    }
    return found->get<std::int64_t>();
}

bool Flag(const Json& frame, std::string_view key) {
    const auto found = frame.find(key);
    return found != frame.end() && found->is_boolean() && found->get<bool>();
}

// Clamps rather than cuts off high bits, so that an oversized id does not wrap round to another
// player's: 4294967297 becomes 2147483647, not 1.
std::int32_t ToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

bool KnownRoom(std::string_view room) {
    return std::find(ChatServer::kRooms.begin(), ChatServer::kRooms.end(), room) != ChatServer::kRooms.end();
}

}  // namespace

// The port is read back from the bound acceptor, so port 0 in the endpoint yields the one the
// system chose. This needs _acceptor declared before _port in the class.
ChatServer::ChatServer(boost::asio::io_context& io, boost::asio::ip::tcp::endpoint endpoint, World& world,
                       const ServerOptions& options)
    : _acceptor(io, endpoint),
      _world(world),
      _options(options),
      _port(_acceptor.local_endpoint().port()),
      _botTimer(io),
      _random(options.Seed) {
    // A newcomer finds a few lines in every room.
    for (const std::string_view room : kRooms) {
        // No session exists yet, so this only fills the history; the nine lines take the ids 1 to
        // 9.
        for (int i = 0; i < 3; ++i) BotSays(std::string(room));
    }
}

ChatServer::~ChatServer() = default;

std::string ChatServer::RoomsText() {
    std::string text;
    for (const std::string_view room : kRooms) {
        if (!text.empty()) text += ',';
        text += room;
    }
    return text;
}

void ChatServer::Start() {
    Accept();
    ScheduleBots();
}

// The flag is set first, because a handler already queued when the acceptor closes or the timer is
// cancelled can still run without an error. Nothing clears it, so a stopped server cannot be
// started again.
void ChatServer::Stop() {
    _stopped = true;
    boost::system::error_code ignored;
    _acceptor.close(ignored);
    _botTimer.cancel();
    for (const std::weak_ptr<ChatSession>& session : _sessions) {
        if (const auto live = session.lock()) live->Close();
    }
    _sessions.clear();
}

void ChatServer::Accept() {
    _acceptor.async_accept([this](boost::system::error_code error, boost::asio::ip::tcp::socket socket) {
        if (_stopped) return;
        if (error) {
            // Closing the acceptor aborts the pending accept, which is no reason for a warning.
            // After other errors accepting goes on while the acceptor is open.
            if (error != boost::asio::error::operation_aborted) Log::Warning("Chat accept failed: {}", error.message());
            if (!_acceptor.is_open()) return;
        } else {
            // Ended sessions stay in the list as expired pointers until the next client arrives or
            // the server stops, so loops over it must lock and test each one.
            std::erase_if(_sessions, [](const std::weak_ptr<ChatSession>& session) { return session.expired(); });
            const auto session = std::make_shared<ChatSession>(std::move(socket));
            session->OnText = [this](ChatSession& from, std::string_view text) { Receive(from, text); };
            session->Mangle = [this](std::string& text) {
                // The rate is read at each send, so a change reaches open sessions too. At 0
                // nothing is drawn from _random, which the bots share.
                if (_mutationRate > 0.0 && std::bernoulli_distribution(_mutationRate)(_random))
                    MangleText(text, _random);
            };
            _sessions.push_back(session);
            // Comes after the callbacks are set. From here the session's pending operations keep
            // it alive, since the list holds it only weakly.
            session->Start();
        }
        Accept();
    });
}

// A message that is no object or has an unknown action costs only that message; a refused join, or
// any other action before joining, costs the connection. A second join counts as unknown, so a
// session keeps its room.
void ChatServer::Receive(ChatSession& session, std::string_view text) {
    const JsonResult parsed = ParseJson(text);
    if (!parsed || !parsed.Value.is_object()) {
        Log::Warning("A chat message that is no JSON object dropped");
        return;
    }
    const Json& frame = parsed.Value;
    const std::string action = Text(frame, "action");
    if (!session.Joined.Joined) {
        if (action == "join") {
            Join(session, frame);
        } else {
            Log::Warning("A chat client spoke before joining and is dropped");
            session.Close();
        }
        return;
    }
    if (action == "message") {
        Say(session, frame);
    } else if (action == "requestFriend") {
        RelayFriendRequest(session, frame);
    } else if (action == "friendAnswer") {
        RelayFriendAnswer(session, frame);
    } else if (action == "requestClanInvite") {
        RelayClanInvite(session, frame);
    } else if (action == "clanInviteAnswer") {
        RelayClanAnswer(session, frame);
    } else if (action == "report") {
        Log::Info("Player {} reported player {}", session.Joined.PlayerId, Number(frame, "userId"));
        Notice(session, "Thank you, a moderator will look at it.");
    } else if (action == "ban") {
        Ban(session, frame, false);
    } else if (action == "bannickname") {
        Ban(session, frame, true);
    } else {
        Log::Warning("An unknown chat action \"{}\" dropped", action);
    }
}

Account& ChatServer::AccountOf(const std::string& credential) {
    return _world.Accounts().LogIn(credential);
}

// Looked up for each request, so changed rights apply at once, although the client is told them
// only on joining. The moderator's credential overrides the account's own rights; an unset option
// matches nobody.
std::int32_t ChatServer::RightsOf(const std::string& credential) {
    if (!_options.ChatModerator.empty() && credential == _options.ChatModerator) return ChatRights::Moderator;
    return AccountOf(credential).ChatRights;
}

void ChatServer::Join(ChatSession& session, const Json& frame) {
    // The credential is never logged.
    const std::string credential = Text(frame, "deviceId");
    const std::string room = Text(frame, "room");
    if (credential.empty() || !KnownRoom(room)) {
        Log::Warning("A chat join without a credential or to an unknown room \"{}\" refused", room);
        session.Close();
        return;
    }
    Account& account = AccountOf(credential);
    // An account without a log-in has id 0 and gets its id here; otherwise the session takes the
    // one the account has.
    if (account.PlayerId == 0) account.PlayerId = _world.NextPlayerId();
    // From here on Post and ForPlayer count this session in.
    session.Joined = {.Joined = true, .Credential = credential, .Room = room, .PlayerId = account.PlayerId};
    Log::Info("Player {} joined the chat room {}", account.PlayerId, room);

    Json permissions = Json::object();
    permissions["action"] = "permissions";
    permissions["permissions"] = RightsOf(credential);
    session.Send(DumpJson(permissions));
    const Clock::time_point now = Clock::now();
    // Oldest first. At most 50 lines follow the rights, well under the 512 messages a session may
    // queue.
    for (const Line& line : _history[room]) session.Send(LineFrame(line, now));
}

void ChatServer::Say(ChatSession& session, const Json& frame) {
    const std::string& credential = session.Joined.Credential;
    std::string text = Text(frame, "message");
    if (text.empty()) return;
    if ((RightsOf(credential) & ChatRights::Send) == 0) {
        Notice(session, "You may read this room but not write in it.");
        return;
    }
    const Clock::time_point now = Clock::now();
    // An author without an entry gets one with both times at the clock's epoch, which stands for
    // no ban.
    const Standing& standing = _standing[credential];
    if (standing.ChatBanUntil > now) {
        // The cast drops the fraction, so one is added below: 0.4 s left is told as 1 s, and 4.3 s
        // as 5 s.
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(standing.ChatBanUntil - now).count();
        Notice(session, fmt::format("You are banned from the chat for {} s more.", left + 1));
        return;
    }
    Account& account = AccountOf(credential);
    const ClanCard clan = ClanOf ? ClanOf(account.PlayerId) : ClanCard{};
    // The name comes with each message, not from the account, and is blanked during a nickname
    // ban. Author keeps the credential so that a moderator's ban on this line finds its writer.
    Post(session.Joined.Room, Line{.UserId = account.PlayerId,
                                   .Level = account.Level,
                                   .Name = standing.NickBanUntil > now ? std::string() : Text(frame, "name"),
                                   .Text = std::move(text),
                                   .ClanId = clan.Id,
                                   .ClanTag = clan.Tag,
                                   .Written = now,
                                   .Author = credential});
}

// Ids run on across all rooms, so an id alone identifies a line.
void ChatServer::Post(const std::string& room, Line line) {
    line.Id = _nextLineId++;
    std::deque<Line>& history = _history[room];
    // With 50 lines kept, the 51st pushes out the first, which can then no longer be named in a
    // ban. The new line is still at the back after the trimming.
    history.push_back(std::move(line));
    while (history.size() > kHistory) history.pop_front();
    const std::string frame = LineFrame(history.back(), Clock::now());
    // The writer's own session is not skipped: it gets the line here like the rest of the room.
    for (const std::weak_ptr<ChatSession>& weak : _sessions) {
        const auto session = weak.lock();
        if (session && !session->Closed() && session->Joined.Joined && session->Joined.Room == room) {
            session->Send(frame);
        }
    }
}

void ChatServer::ForPlayer(std::int32_t playerId, const std::function<void(ChatSession&)>& action) {
    for (const std::weak_ptr<ChatSession>& weak : _sessions) {
        const auto session = weak.lock();
        if (session && !session->Closed() && session->Joined.Joined && session->Joined.PlayerId == playerId) {
            action(*session);
        }
    }
}

void ChatServer::RelayFriendRequest(ChatSession& session, const Json& frame) {
    const std::int32_t target = ToInt32(Number(frame, "targetId"));
    const Account& asker = AccountOf(session.Joined.Credential);
    const ClanCard clan = ClanOf ? ClanOf(asker.PlayerId) : ClanCard{};
    Json request = Json::object();
    request["action"] = "friendRequest";
    // Id, level and clan come from the server's records; only the name is taken from the message.
    request["userId"] = asker.PlayerId;
    request["level"] = asker.Level;
    request["name"] = Text(frame, "name");
    request["clanId"] = clan.Id;
    request["clanTag"] = clan.Tag;
    const std::string text = DumpJson(request);
    bool delivered = false;
    ForPlayer(target, [&](ChatSession& to) {
        to.Send(text);
        delivered = true;
    });
    // Noted once, however many sessions the target has, and only when there was at least one.
    if (delivered) {
        _world.Social().NoteChatFriendRequest(asker.PlayerId, target);
    } else {
        Notice(session, "That player is not in the chat right now.");
    }
}

// The answer reaches the requester as a plain notice, or nobody if the requester has left. A
// missing or non-boolean "answer" reads as declined.
void ChatServer::RelayFriendAnswer(ChatSession& session, const Json& frame) {
    const std::int32_t requester = ToInt32(Number(frame, "requesterId"));
    const std::string line =
        fmt::format("{} {} your friend request.", Text(frame, "name"), Flag(frame, "answer") ? "accepted" : "declined");
    ForPlayer(requester, [&](ChatSession& to) { Notice(to, line); });
    (void)session;
}

void ChatServer::RelayClanInvite(ChatSession& session, const Json& frame) {
    const std::int32_t target = ToInt32(Number(frame, "targetId"));
    const Account& inviter = AccountOf(session.Joined.Credential);
    const ClanCard clan = ClanOf ? ClanOf(inviter.PlayerId) : ClanCard{};
    Json invite = Json::object();
    invite["action"] = "requestClanInvite";
    invite["userId"] = inviter.PlayerId;
    invite["clanId"] = clan.Id;
    invite["clanTag"] = clan.Tag;
    invite["level"] = inviter.Level;
    invite["name"] = Text(frame, "name");
    // Lets the answer find the inviter: when player 5 of clan 7 invites player 9, the key {9, 7}
    // holds 5. It is stored even if the target is not in the chat, and a later invitation to the
    // same player and clan replaces the inviter.
    _invites[{target, clan.Id}] = inviter.PlayerId;
    const std::string text = DumpJson(invite);
    ForPlayer(target, [&](ChatSession& to) { to.Send(text); });
}

void ChatServer::RelayClanAnswer(ChatSession& session, const Json& frame) {
    // Here "requesterId" carries the clan's id, not a player's; with the answering player's id it
    // forms the key.
    const std::int32_t clanId = ToInt32(Number(frame, "requesterId"));
    const auto invite = _invites.find({session.Joined.PlayerId, clanId});
    if (invite == _invites.end()) return;
    const std::int32_t inviter = invite->second;
    // The inviter is copied out first, since erasing invalidates the iterator. A repeated answer
    // then finds no entry and is ignored.
    _invites.erase(invite);
    const std::string line = fmt::format("{} {} your clan invitation.", Text(frame, "name"),
                                         Flag(frame, "answer") ? "accepted" : "declined");
    ForPlayer(inviter, [&](ChatSession& to) { Notice(to, line); });
}

// Also handles warnings: "warn" turns a chat ban into one and is ignored for a nickname ban. The
// right is checked before the line is looked up.
void ChatServer::Ban(ChatSession& session, const Json& frame, bool nickname) {
    const bool warn = !nickname && Flag(frame, "warn");
    const std::int32_t needed = nickname ? ChatRights::BanNickname : warn ? ChatRights::Warn : ChatRights::BanChat;
    if ((RightsOf(session.Joined.Credential) & needed) == 0) {
        Notice(session, "You have no right to do that.");
        return;
    }
    const Line* line = FindLine(Number(frame, "messageId"));
    // A bot's line has no credential to ban, so it is answered as if it were gone.
    if (!line || line->Author.empty()) {
        Notice(session, "That line is gone.");
        return;
    }
    const std::string author = line->Author;
    const std::int32_t authorId = line->UserId;
    const std::string name = line->Name;
    if (warn) {
        Log::Info("Player {} warned player {}", session.Joined.PlayerId, authorId);
        ForPlayer(authorId, [](ChatSession& to) { Notice(to, "A moderator warns you: keep the chat friendly."); });
        Notice(session, fmt::format("{} has been warned.", name));
        return;
    }
    // A missing or negative length counts as 0, which ends a running ban, because the new time
    // replaces the old one even if earlier. The upper bound, 315360000 s, also keeps the sum with
    // the clock's time from overflowing.
    const std::int64_t seconds = std::clamp<std::int64_t>(Number(frame, "seconds"), 0, kMaxBanSeconds);
    Standing& standing = _standing[author];
    (nickname ? standing.NickBanUntil : standing.ChatBanUntil) = Clock::now() + std::chrono::seconds(seconds);
    Log::Info("Player {} banned the {} of player {} for {} s", session.Joined.PlayerId, nickname ? "nickname" : "chat",
              authorId, seconds);
    const std::string what = nickname ? "nickname" : "chat";
    ForPlayer(authorId, [&](ChatSession& to) {
        Notice(to, fmt::format("A moderator has banned your {} for {} s.", what, seconds));
    });
    Notice(session, fmt::format("The {} of {} is banned for {} s.", what, name, seconds));
}

// Searches every room, so a moderator can act on a line from another one. Ids start at 1, so the 0
// read from a missing id finds nothing. The pointer holds only while the line stays in the
// history, so do not keep it across a Post.
const ChatServer::Line* ChatServer::FindLine(std::int64_t id) const {
    for (const auto& [room, lines] : _history) {
        for (const Line& line : lines) {
            if (line.Id == id) return &line;
        }
    }
    return nullptr;
}

// A one-shot timer that sets itself again after each line. Cancelling gives the handler an error,
// which ends the chain; the flag covers a handler that was already due.
void ChatServer::ScheduleBots() {
    _botTimer.expires_after(kBotPeriod);
    _botTimer.async_wait([this](boost::system::error_code error) {
        if (error || _stopped) return;
        BotSays(std::string(kRooms[std::uniform_int_distribution<std::size_t>(0, kRooms.size() - 1)(_random)]));
        ScheduleBots();
    });
}

// Author stays empty, which is how Ban tells a bot's line from a player's.
void ChatServer::BotSays(const std::string& room) {
    const std::size_t who = std::uniform_int_distribution<std::size_t>(0, kBots.size() - 1)(_random);
    const auto& lines = room == "ru" ? kRussianLines : kEnglishLines;
    const std::size_t what = std::uniform_int_distribution<std::size_t>(0, lines.size() - 1)(_random);
    Post(room, Line{.UserId = kFirstBotId + static_cast<std::int32_t>(who),
                    .Level = kBots[who].Level,
                    .Name = std::string(kBots[who].Name),
                    .Text = std::string(lines[what]),
                    .Written = Clock::now()});
}

// An age is sent because a steady clock's time means nothing to another machine: a line written
// 75.9 s ago gives 75. Author is a credential and must stay out of the frame.
std::string ChatServer::LineFrame(const Line& line, Clock::time_point now) {
    Json frame = Json::object();
    frame["action"] = "message";
    frame["id"] = line.Id;
    frame["userId"] = line.UserId;
    frame["level"] = line.Level;
    frame["name"] = line.Name;
    frame["message"] = line.Text;
    frame["secondsAgo"] = ToInt32(
        std::max<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(now - line.Written).count(), 0));
    frame["clanId"] = line.ClanId;
    frame["clanTag"] = line.ClanTag;
    return DumpJson(frame);
}

// Looks like a chat line to the client but goes to one session and enters no history. No posted
// line has the id -1, so a notice cannot be named in a ban.
void ChatServer::Notice(ChatSession& session, std::string text) {
    Json frame = Json::object();
    frame["action"] = "message";
    frame["id"] = -1;
    frame["userId"] = kSystemUser;
    frame["level"] = 0;
    frame["name"] = "System";
    frame["message"] = std::move(text);
    frame["secondsAgo"] = 0;
    frame["clanId"] = 0;
    frame["clanTag"] = "";
    session.Send(DumpJson(frame));
}

}  // namespace Mitosa::DevServer
