/*
 * Carries one client from greeting to close: Greet sends the key and starts reading, Receive
 * decodes each body for Handle, and LogIn binds the account, player id and room. Until then _room
 * is null and requests other than a ping or a log-in are ignored. Answers go through Send into a
 * queue, which WriteNext and Written empty one frame at a time. Once Close has set _closed, late
 * completions do nothing.
 */
#include "devserver/game_session.h"

#include <boost/asio/post.hpp>

#include "devserver/request_log.h"
#include "devserver/shop.h"
#include "engine/base/log.h"

namespace Mitosa::DevServer {
namespace {

/// A client that reads less than this behind is dropped rather than buffered without end.
constexpr std::size_t kMaxOutboxBytes = 8 * 1024 * 1024;

constexpr std::int32_t kResultOk = 0;
constexpr std::int32_t kResultWrongVersion = 1;

}  // namespace

GameSession::GameSession(boost::asio::any_io_executor executor, World& world, std::int32_t greeting)
    : _executor(std::move(executor)), _world(world), _greeting(greeting) {}

GameSession::~GameSession() = default;

void GameSession::Greet() {
    Send(ServerPackets::Key(_greeting));
    ReadNext();
}

void GameSession::Close() {
    if (_closed) return;
    // Set before the room is left, so that a Send or Close reached from the calls below returns at
    // once.
    _closed = true;
    if (_room) {
        Room* room = _room;
        _room = nullptr;
        room->Leave(_playerId);
        _world.Social().Disconnect(_playerId);
        Log::Info("Player {} left room {}", _playerId, room->Settings().Id);
    }
    Shut();
    _outbox.clear();
    _outboxBytes = 0;
}

void GameSession::Receive(std::span<const std::uint8_t> body) {
    if (_closed) return;
    // A body that the social part reports as taken goes no further. Before the log-in there is no
    // player id to ask it with, so the body goes straight to decoding.
    if (_room && _world.Social().Receive(_playerId, body)) return;
    if (const auto request = ReadClientRequest(body)) Handle(*request);
}

void GameSession::Send(Frame frame) {
    // An empty frame is what EncodeFrame gives when encoding fails; nothing is queued for it.
    if (_closed || _dropping || frame.empty()) return;
    _outboxBytes += frame.size();
    _outbox.push_back(std::move(frame));
    if (_outboxBytes > kMaxOutboxBytes) {
        Log::Warning("Player {} reads too slowly and is dropped", _playerId);
        // A room may be sending to all its members right now: it is left once that is over.
        _dropping = true;
        // The captured pointer keeps the session alive until the posted Close runs; meanwhile
        // _dropping turns away further frames.
        boost::asio::post(_executor, [self = shared_from_this()] { self->Close(); });
        return;
    }
    // While a write is under way, Written picks up the new frame later, so at most one write is
    // pending.
    if (!_writing) WriteNext();
}

void GameSession::WriteNext() {
    if (_closed || _outbox.empty()) {
        _writing = false;
        return;
    }
    _writing = true;
    // The frame stays in the queue while it is sent. Adding to the back of a deque leaves
    // references to its elements valid, so Send may queue more meanwhile.
    Write(_outbox.front());
}

void GameSession::Written(bool ok) {
    // Close has emptied the queue, so there would be no front frame to remove.
    if (_closed) return;
    if (!ok) {
        Close();
        return;
    }
    _outboxBytes -= _outbox.front().size();
    _outbox.pop_front();
    WriteNext();
}

// Returns the balance afterwards, not the amount added, and 0 before the log-in. The profile is
// sent only when the account book's Earn returns true.
std::int32_t GameSession::Earn(std::int32_t coins, std::int64_t experience) {
    if (!_account) return 0;
    if (AccountBook::Earn(*_account, coins, experience)) Send(ServerPackets::MyPlayerInfo(_account->Profile()));
    return _account->Coins;
}

void GameSession::Handle(const ClientRequest& request) {
    if (_world.LogsRequests()) Log::Info("Player {} sends {}", _playerId, DescribeRequest(request));
    if (std::holds_alternative<PingRequest>(request)) {
        Send(ServerPackets::Pong());
        return;
    }
    if (const auto* login = std::get_if<LoginRequest>(&request)) {
        LogIn(*login);
        return;
    }
    // Past this check _account is set as well, because LogIn assigns it before _room.
    if (!_room) {
        Log::Warning("A request before the log-in is ignored");
        return;
    }
    if (const auto* play = std::get_if<PlayRequest>(&request)) {
        _account->LastName = play->Name;
        _account->SelectedSkin = play->Skin;
        _room->Play(_playerId, *play, static_cast<std::int16_t>(_account->Level), StartMassFactor());
        Log::Info("Player {} plays as \"{}\" in room {}", _playerId, play->Name, _room->Settings().Id);
    } else if (const auto* move = std::get_if<MoveRequest>(&request)) {
        _room->Steer(_playerId, move->Target, move->Speed);
    } else if (const auto* actions = std::get_if<ActionsRequest>(&request)) {
        for (const ActionsRequest::Entry& entry : actions->Entries) {
            if (entry.Action == CellAction::Split) _room->Split(_playerId, entry.Point);
            if (entry.Action == CellAction::Feed) _room->Feed(_playerId, entry.Point, entry.MassSkin);
        }
    } else if (const auto* buy = std::get_if<BuyRequest>(&request)) {
        Buy(*buy);
    } else if (const auto* sync = std::get_if<SyncInAppRequest>(&request)) {
        SyncInApp(*sync);
    } else if (std::holds_alternative<SpectateRequest>(request)) {
        _room->Spectate(_playerId);
    } else if (const auto* link = std::get_if<LinkRequest>(&request)) {
        for (Frame& frame : _world.Links().Answer(_world.Accounts(), _credential, *link)) Send(std::move(frame));
    } else if (const auto* unlink = std::get_if<UnlinkRequest>(&request)) {
        for (Frame& frame : _world.Links().Answer(_credential, *unlink)) Send(std::move(frame));
    } else if (const auto* other = std::get_if<OtherRequest>(&request)) {
        Log::Info("Request {:02X} {:02X} is not served here", other->Module, other->Message);
    }
}

void GameSession::LogIn(const LoginRequest& login) {
    if (_room) {
        Log::Warning("Player {} logged in twice; the second log-in is ignored", _playerId);
        return;
    }
    // Checked before the account lookup, so an outdated client opens no account. _room stays null,
    // and the client may log in again on the same connection.
    if (login.Protocol < _world.MinimumProtocol()) {
        Send(ServerPackets::AuthLogin(kResultWrongVersion, 0));
        return;
    }
    // The look-up below may open an account, which shows here only as a higher count.
    const std::size_t accounts = _world.Accounts().Count();
    // The address is kept for the rest of the session, so the account book must not move or remove
    // the account meanwhile.
    _account = &_world.Accounts().LogIn(login.AccountId);
    _credential = login.AccountId;
    _playerId = _world.NextPlayerId();
    if (_world.Accounts().Count() > accounts) Log::Info("Player {} opened a new account", _playerId);
    _room = &_world.RoomFor(login.RoomId, login.RoomType);
    _world.Social().Connect(_playerId, *_account, *this, _room->Settings().Id, _room->Settings().Type);
    _account->PlayerId = _playerId;
    Send(ServerPackets::AuthLogin(kResultOk, _playerId));
    Send(ServerPackets::MyPlayerInfo(_account->Profile()));
    Send(ServerPackets::ShopInfo(Shop::CatalogueJson()));
    if (std::optional<Frame> links = _world.Links().InfoOnLogIn(_credential)) Send(std::move(*links));
    // Joined last, so that the log-in result with the player id, the profile and the shop are
    // queued ahead of whatever the room sends on joining.
    _room->Join(_playerId, *this);
    Log::Info("Player {} joined room {}", _playerId, _room->Settings().Id);
}

}  // namespace Mitosa::DevServer
