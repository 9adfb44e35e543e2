/*
 * Handles the pong, the server's message and the coin gains of a battle. Pongs feed a ring of
 * samples from which a smoothed ping is worked out. A coin gain may first play a particle flow and
 * set the balance only when the flow lands, so each balance takes a number from the shared
 * CoinBalanceOrder on arrival, and that number decides later whether it may still be applied.
 */
#include "net/processors/battle_info_processors.h"

#include <algorithm>
#include <string>

#include "engine/base/frame_time.h"
#include "engine/base/services.h"
#include "net/processors/coin_balance_order.h"

namespace Mitosa::Net {

void PongProcessor::Process(const PongPacket& /*packet*/) {
    const auto ping = static_cast<float>(FrameTime::Current().Time - _networkModel->LastPingSendTime.Value());
    _networkModel->Ping.SetValue(ping);
    _pingHistory[_historyIndex] = ping;
    _historyIndex = (_historyIndex + 1) % kHistorySize;
    _networkModel->SmoothPing.SetValue(SmoothOf(_pingHistory));
}

float PongProcessor::SmoothOf(const std::array<float, kHistorySize>& history) {
    // One sample far above the rest is most often a frame hitch, not the link: the largest is left out.
    std::size_t largest = 0;
    float largestValue = 0.0f;
    for (std::size_t i = 0; i < history.size(); ++i) {
        // Strictly greater, so of equal largest samples only the first is left out.
        if (history[i] > largestValue) {
            largest = i;
            largestValue = history[i];
        }
    }
    float sum = 0.0f;
    int count = 0;
    for (std::size_t i = 0; i < history.size(); ++i) {
        // Slots not yet filled hold zero and are skipped. Samples 0.05, 0.07 and 0.40 give (0.05 +
        // 0.07) / 2 = 0.06; a single sample is itself the largest, so the result is 0.
        if (i == largest || history[i] <= 0.0f) continue;
        sum += history[i];
        ++count;
    }
    return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

void SendMessageProcessor::Process(const SendMessagePacket& packet) {
    _events->GodVoice.Execute(packet.msg);
}

/// A balance on its way to the coin counter.
struct CoinsGainedProcessor::Flow {
    // A plain pointer is enough: _flows keeps the flow alive, so the weak reference in OnComplete
    // expires together with the processor.
    CoinsGainedProcessor* Owner;
    std::int32_t Balance;
    std::uint64_t Number;
};

CoinsGainedProcessor::~CoinsGainedProcessor() {
    _coinsWatch.Dispose();
}

void CoinsGainedProcessor::Process(const CoinsGainedPacket& packet) {
    WatchCoins();
    CoinBalanceOrder& order = Services::Get<CoinBalanceOrder>();
    // Numbered before the branch, so that the order is that of arrival and not of landing.
    const std::uint64_t number = order.Arrived();
    const auto* record = Room->PlayerCells.TryGetValue(packet.blobId);
    const auto& own = Room->Actor.Parts();
    const bool ownCell =
        record && std::ranges::any_of(own, [&](const auto& cell) { return cell->ObjectId() == packet.blobId; });
    if (packet.coinsGained <= 0 || !ownCell) {
        if (order.TryApply(number)) SetCoins(packet.balance);
        return;
    }
    auto flow = std::make_shared<Flow>(Flow{this, packet.balance, number});
    // Stored before Play, so that Land finds the flow even if it completes at once.
    _flows.push_back(flow);
    Model::ParticleEmitData data;
    data.Key = std::string(kParticleKey);
    data.Space = Model::SourceSpaceEnum::World;
    data.Source = (*record)->ViewPosition();
    data.ParticleCount = packet.coinsGained;
    // The flow may land after this processor has ended: it then finds nothing and applies nothing.
    data.OnComplete = [weak = std::weak_ptr<Flow>(flow)] {
        if (const std::shared_ptr<Flow> landed = weak.lock()) landed->Owner->Land(*landed);
    };
    _particles->Play(std::move(data));
}

void CoinsGainedProcessor::Land(Flow& flow) {
    const auto found = std::ranges::find_if(_flows, [&](const auto& held) { return held.get() == &flow; });
    if (found == _flows.end()) return;
    // Holds the flow past the erase, as its number and balance are still needed.
    const std::shared_ptr<Flow> landed = *found;
    _flows.erase(found);
    if (Services::Get<CoinBalanceOrder>().TryApply(landed->Number)) SetCoins(landed->Balance);
}

void CoinsGainedProcessor::WatchCoins() {
    if (_coinsWatch) return;
    // A balance that something else sets, a purchase or a reward, is newer than every flow in the air.
    _coinsWatch = AccountInfo->Coins.Skip(1).Subscribe([this] {
        if (!_settingCoins) Services::Get<CoinBalanceOrder>().AppliedNewest();
    });
}

// The flag tells the coin watch that this change is the processor's own. Without it, landing flow
// 5 would be taken for an outside change and make flow 6, still in the air, count as outdated. The
// destructor resets the flag even if an observer throws.
void CoinsGainedProcessor::SetCoins(std::int32_t balance) {
    struct Flag {
        bool& Value;
        explicit Flag(bool& value) : Value(value) { Value = true; }
        ~Flag() { Value = false; }
    } setting(_settingCoins);
    AccountInfo->SetCoins(balance);
}

}  // namespace Mitosa::Net
