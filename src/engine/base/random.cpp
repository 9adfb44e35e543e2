#include "engine/base/random.h"

namespace Mitosa {

Random::Random() {
    std::random_device device;
    Seed((static_cast<std::uint64_t>(device()) << 32) | device());
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Rejection keeps every value equally likely; the standard distributions differ between libraries.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = _engine();
    while (draw >= limit) draw = _engine();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // 24 random bits over 2^24 steps, so both ends can come up.
    constexpr std::uint64_t kSteps = 1u << 24;
    return static_cast<float>(_engine() % (kSteps + 1)) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

bool Random::Bool() {
    return (_engine() >> 63) != 0;
}

}  // namespace Mitosa
