// The own account: id, level, experience and coins.
#pragma once

#include <cstdint>

#include "foundation/rx/reactive_property.h"
#include "protocol/packets/in/profile_packets.h"

namespace Mitosa::Model {

class AccountInfoModel {
public:
    /// Set by the log-in answer; −1 before.
    Rx::ReactiveProperty<std::int32_t> PlayerId{-1};
    Rx::ReactiveProperty<std::int32_t> Level{0};
    Rx::ReactiveProperty<std::int64_t> Exp{0};
    Rx::ReactiveProperty<std::int32_t> Coins{0};

    /// Coins, then experience, then level.
    void Update(const Net::MyPlayerInfoPacket& packet);
    void SetCoins(std::int32_t newBalance) { Coins.SetValue(newBalance); }
    /// Stops at the ends of the range rather than wrapping.
    void AddCoins(std::int32_t add);
};

}  // namespace Mitosa::Model
