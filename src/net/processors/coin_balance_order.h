// The order of the coin balances that the server sends, so that an older one never replaces a newer one.
#pragma once

#include <cstdint>

namespace Mitosa::Net {

/// Numbers the balances of the running engine as they arrive and remembers the newest one applied. A balance
/// that is applied later than it arrives (at the end of a coin flow) is applied only when nothing newer was.
/// Main thread only; one per engine (`Services::Get<CoinBalanceOrder>()`).
class CoinBalanceOrder {
public:
    /// The number of a balance that has just arrived.
    std::uint64_t Arrived() { return ++_arrived; }
    /// Notes that balance `number` is applied now; false, and nothing noted, when a newer one was applied already.
    bool TryApply(std::uint64_t number) {
        if (number <= _applied) return false;
        _applied = number;
        return true;
    }
    /// A balance applied from elsewhere counts as the newest of all that arrived so far.
    void AppliedNewest() { _applied = _arrived; }

private:
    std::uint64_t _arrived = 0;
    std::uint64_t _applied = 0;
};

}  // namespace Mitosa::Net
