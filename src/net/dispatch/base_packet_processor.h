// The processors that turn the packets of one kind each into changes of the shared models.
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "core/gamestate/game_state_model.h"
#include "core/nodes/inject_target.h"
#include "engine/base/disposable.h"
#include "engine/base/type_name.h"
#include "model/account/account_info_model.h"
#include "model/room/game_model.h"
#include "model/room/room_list_model.h"
#include "model/room/room_model.h"
#include "net/manager/network_manager_api.h"
#include "protocol/codec/packet.h"

namespace Mitosa::Net {

class BasePacketProcessor;
template <class T>
class BasePacketProcessorT;

/// What the registry knows of the processor class registered for one packet kind.
struct ProcessorRegistration {
    std::string_view PacketName;
    std::string_view ProcessorName;
    std::unique_ptr<BasePacketProcessor> (*Create)();
};

/// Handles every packet of one kind. The network node makes a fresh processor of each registered class at each
/// of its activations and fills its `Injected` fields (these and the class's own) from its container; a
/// processor keeps state of its own only where its class says so. Main thread only.
///
/// The registry belongs to the running engine, so that a second run, and every test, starts from the table that
/// `RegisterPacketProcessors` fills.
class BasePacketProcessor : public Core::IInjectTarget, public IDisposable {
public:
    using Registry = std::unordered_map<std::type_index, ProcessorRegistration>;

    /// Registers `TProcessor` for `TPacket` unless `TPacket` has a processor already; a second registration is
    /// logged as an error and the first one stays.
    template <class TPacket, class TProcessor>
    static void RegisterProcessor() {
        static_assert(std::is_base_of_v<BasePacketProcessorT<TPacket>, TProcessor>, "a processor of another kind");
        Register(typeid(TPacket),
                 {FullTypeName<TPacket>(), FullTypeName<TProcessor>(),
                  []() -> std::unique_ptr<BasePacketProcessor> { return std::make_unique<TProcessor>(); }});
    }
    static const Registry& RegisteredProcessorsTypes();

    void Dispose() override {}
    /// `packet` is of the kind the class was registered for.
    virtual void ProcessUntyped(const Packet& packet) = 0;

    Injected<Model::GameModel> Game;
    Injected<Model::RoomModel> Room;
    Injected<Model::RoomListModel> Rooms;
    Injected<Model::AccountInfoModel> AccountInfo;
    Injected<Core::IGameStateModel> State;

protected:
    /// The connection the application provided; throws when there is none.
    static INetworkManager& Network();

private:
    static void Register(std::type_index packet, ProcessorRegistration registration);

    REFLECT_INJECTABLE(BasePacketProcessor, (Core::IInjectTarget), (Game, Room, Rooms, AccountInfo, State), (), ())
};

/// The base of a processor of the packets of kind `T`.
template <class T>
class BasePacketProcessorT : public BasePacketProcessor {
public:
    void ProcessUntyped(const Packet& packet) final { Process(static_cast<const T&>(packet)); }
    virtual void Process(const T& packet) = 0;

    REFLECT_CLASS(BasePacketProcessorT, (BasePacketProcessor), (), (), ())
};

}  // namespace Mitosa::Net
