// The processors of the ping's answer, the server's announcements and the coins earned in battle.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/facades/particle_manager.h"
#include "model/room/core_events.h"
#include "model/room/network_model.h"
#include "net/dispatch/base_packet_processor.h"
#include "protocol/packets/in/profile_packets.h"
#include "protocol/packets/in/room_packets.h"

namespace Mitosa::Net {

/// Measures the round trip since the last ping and keeps a smoothed value over the last ten: the mean of the
/// positive samples once the largest is left out.
class PongProcessor final : public BasePacketProcessorT<PongPacket> {
public:
    static constexpr std::size_t kHistorySize = 10;

    void Process(const PongPacket& packet) override;
    /// The smoothed value of `history`, as the processor computes it.
    static float SmoothOf(const std::array<float, kHistorySize>& history);

private:
    Injected<Model::NetworkModel> _networkModel;
    std::array<float, kHistorySize> _pingHistory{};
    std::size_t _historyIndex = 0;
    REFLECT_INJECTABLE(PongProcessor, (BasePacketProcessorT<PongPacket>), (), (), (_networkModel))
};

/// Shows the server's text as a toast.
class SendMessageProcessor final : public BasePacketProcessorT<SendMessagePacket> {
public:
    void Process(const SendMessagePacket& packet) override;

private:
    Injected<Model::CoreEvents> _events;
    REFLECT_INJECTABLE(SendMessageProcessor, (BasePacketProcessorT<SendMessagePacket>), (), (), (_events))
};

/// Coins earned by one of the own cells fly from it to the coin counter, and the balance changes when they land;
/// otherwise the balance changes at once. A flow's balance is dropped when a newer one was applied while it flew,
/// so that a late landing never brings an older balance back. A flow still in the air when the processor ends
/// applies nothing: the next profile packet brings the balance.
class CoinsGainedProcessor final : public BasePacketProcessorT<CoinsGainedPacket> {
public:
    static constexpr std::string_view kParticleKey = "Gold";

    CoinsGainedProcessor() = default;
    ~CoinsGainedProcessor() override;
    CoinsGainedProcessor(const CoinsGainedProcessor&) = delete;
    CoinsGainedProcessor& operator=(const CoinsGainedProcessor&) = delete;

    void Process(const CoinsGainedPacket& packet) override;

private:
    struct Flow;
    void Land(Flow& flow);
    void WatchCoins();
    void SetCoins(std::int32_t balance);

    Injected<Model::IParticleManager> _particles;
    std::vector<std::shared_ptr<Flow>> _flows;
    DisposableHandle _coinsWatch;
    bool _settingCoins = false;
    REFLECT_INJECTABLE(CoinsGainedProcessor, (BasePacketProcessorT<CoinsGainedPacket>), (), (), (_particles))
};

}  // namespace Mitosa::Net
