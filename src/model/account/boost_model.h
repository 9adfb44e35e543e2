// The timed boosts the player owns.
#pragma once

#include <array>
#include <cstdint>

#include "engine/base/date_time.h"
#include "foundation/rx/reactive_command.h"
#include "foundation/rx/reactive_dictionary.h"
#include "protocol/packets/in/profile_packets.h"
#include "protocol/packets/out/shop_requests.h"

namespace Mitosa::Model {

using Net::BoostTypeEnum;

/// Every boost has an entry from the start, inactive until the server says otherwise. Expiry times are absolute
/// local times, so availability changes with the clock without further packets.
class BoostModel {
public:
    struct BoostData {
        BoostTypeEnum Boost = BoostTypeEnum::ExtraMass;
        DateTime UnlockedTill = DateTime::MinValue;

        bool IsAvailable() const { return UnlockedTill > DateTime::Now(); }
        /// Whole seconds left, never below 0.
        std::int32_t SecondsLeft() const;
        bool operator==(const BoostData&) const = default;
    };

    static constexpr std::array BOOSTS{BoostTypeEnum::ExtraMass, BoostTypeEnum::Union, BoostTypeEnum::ShowMass};

    BoostModel();
    BoostModel(const BoostModel&) = delete;
    BoostModel& operator=(const BoostModel&) = delete;

    Rx::ReactiveDictionary<BoostTypeEnum, BoostData> Boosts;
    Rx::ReactiveCommand<> UpdatedFromServer;

    /// Show-mass, extra-mass, then union, each from now on for the packet's seconds; then `UpdatedFromServer`.
    void Update(const Net::MyPlayerInfoPacket& packet);
    /// Every replacement of the boost's entry, and first the entry itself when `emitOnSubscribe`.
    Rx::Observable<BoostData> ObserveBoost(BoostTypeEnum boost, bool emitOnSubscribe) const;
};

}  // namespace Mitosa::Model
