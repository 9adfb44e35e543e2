// What a test or a tool tells a running server to do from outside its thread: move the board by hand, and move the
// clients between rooms.
#include <boost/asio/post.hpp>

#include <chrono>
#include <future>

#include "devserver/dev_server.h"
#include "devserver/game_session.h"
#include "engine/base/log.h"

namespace Mitosa::DevServer {
namespace {

/// The board's fixed step, the same as on the machine's clock.
constexpr double kStepSeconds = 0.05;
/// A server thread that does not get to a request within this is taken as gone.
constexpr auto kServerAnswers = std::chrono::seconds(10);

}  // namespace

bool DevServer::RunOnServer(std::function<void()> work) {
    if (!_thread.joinable() || _io.stopped()) return false;
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    boost::asio::post(_io, [work = std::move(work), done] {
        work();
        done->set_value();
    });
    return finished.wait_for(kServerAnswers) == std::future_status::ready;
}

bool DevServer::Advance(double seconds) {
    if (!_options.SteppedByHand || !(seconds > 0.0)) return !_io.stopped();
    return RunOnServer([this, seconds] {
        _unsimulated += seconds;
        while (_unsimulated >= kStepSeconds) {
            _world.Step(static_cast<float>(kStepSeconds));
            _unsimulated -= kStepSeconds;
        }
    });
}

void DevServer::SwitchRooms() {
    RunOnServer([this] {
        for (const std::weak_ptr<GameSession>& session : _sessions) {
            if (const auto live = session.lock()) live->MoveToNextRoom();
        }
    });
}

void DevServer::SetChatMutationRate(double rate) {
    if (_chat) RunOnServer([this, rate] { _chat->SetMutationRate(rate); });
}

void GameSession::MoveToNextRoom() {
    if (_closed || !_room) return;
    const auto& rooms = _world.Rooms();
    std::size_t index = 0;
    while (index < rooms.size() && rooms[index].get() != _room) ++index;
    Room& next = *rooms[(index + 1) % rooms.size()];
    _room->SendFarewell(*this);
    _room->Leave(_playerId);
    _room = &next;
    _room->Join(_playerId, *this);
    Log::Info("Player {} was moved to room {}", _playerId, _room->Settings().Id);
}

void Room::SendFarewell(IRoomMember& member) const {
    for (const auto& [id, player] : _players) {
        if (player.Playing) member.Send(ServerPackets::PlayerDisconnected(id));
    }
    std::vector<std::int32_t> objects;
    for (const SpawnEntry& entry : Snapshot()) objects.push_back(entry.ObjectId);
    for (Frame& frame : ServerPackets::RemoveObjects(objects)) member.Send(std::move(frame));
}

}  // namespace Mitosa::DevServer
