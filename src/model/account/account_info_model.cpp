/*
 * Copies the server's account figures into reactive properties and adjusts the coin balance
 * locally.
 */
#include "model/account/account_info_model.h"

#include <algorithm>
#include <limits>

namespace Mitosa::Model {

void AccountInfoModel::Update(const Net::MyPlayerInfoPacket& packet) {
    Coins.SetValue(packet.Coins);
    Exp.SetValue(packet.Exp);
    Level.SetValue(packet.Level);
}

void AccountInfoModel::AddCoins(std::int32_t add) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Summed in 64 bits, where two 32-bit values cannot overflow: 2147483647 + 1 is clamped back
    // to 2147483647.
    const std::int64_t sum = std::int64_t{Coins.Value()} + add;
    Coins.SetValue(static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max())));
}

}  // namespace Mitosa::Model
