// The numbers of the board's simulation, in world units, seconds and mass units, and the measures it takes.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/base/math.h"

namespace Mitosa::DevServer {

/// What kind of room this is and how big it is.
struct RoomSettings {
    std::int32_t Id = 1;
    /// The room type's number on the wire: 0 free-for-all, 1 teams, 3 fast.
    std::int32_t Type = 0;
    float Size = 300.0f;
    /// Every cell moves this much faster than in a normal room.
    float SpeedFactor = 1.0f;
    int FoodCount = 600;
    int VirusCount = 12;
    int Bots = 8;
    /// 0 for a room where everyone eats everyone; otherwise players are spread over this many teams.
    int Teams = 0;
    /// The mass of the one cell that a player enters play with; bots start at `Rules::kStartMass`.
    float PlayerStartMass = 20.0f;
    /// Above 0, a giant of this mass sits still in the middle of the room and eats whoever it covers, so that a
    /// test can be eaten where and when it chooses.
    float GiantMass = 0.0f;
};

namespace Rules {

inline constexpr float kStartMass = 20.0f;
inline constexpr float kFoodMass = 1.0f;
inline constexpr float kVirusMass = 100.0f;
inline constexpr float kMaxCellMass = 22000.0f;
/// A cell must outweigh another by this factor to eat it.
inline constexpr float kEatRatio = 1.25f;
inline constexpr int kMaxCellsPerPlayer = 16;
inline constexpr float kMinSplitMass = 36.0f;
inline constexpr float kSplitSpeed = 60.0f;
/// How fast a split or burst impulse dies away, per second.
inline constexpr float kImpulseDecay = 4.0f;
inline constexpr float kMergeSeconds = 8.0f;
/// A larger cell waits longer before its parts merge.
inline constexpr float kMergeSecondsPerMass = 0.01f;
inline constexpr float kMinFeedMass = 32.0f;
inline constexpr float kFeedCost = 14.0f;
inline constexpr float kEjectedMass = 12.0f;
inline constexpr float kEjectSpeed = 40.0f;
/// Ejected mass glides to a stop in this time, as the client draws it.
inline constexpr float kGlideSeconds = 1.0f;
/// The feeder's own cells leave its ejected mass alone this long.
inline constexpr float kEjectedGrace = 0.3f;
inline constexpr int kMaxBurstPieces = 7;
inline constexpr float kBurstSpeed = 40.0f;
/// Above this mass a cell slowly loses weight, so that no one stays huge for ever.
inline constexpr float kDecayFromMass = 500.0f;
inline constexpr float kDecayPerSecond = 0.002f;
inline constexpr float kBotRespawnSeconds = 3.0f;
inline constexpr float kBotThinkSeconds = 0.2f;
/// Past this distance, from its biggest cell's centre to the other cell's edge, a bot does not care about a cell.
inline constexpr float kBotSight = 45.0f;
/// One coin per this much mass eaten of other players' cells, at least one.
inline constexpr float kMassPerCoin = 20.0f;

inline float Radius(float mass) {
    return std::sqrt(mass / 3.14159265f);
}

inline float Length(Vector2 value) {
    return std::sqrt(value.x * value.x + value.y * value.y);
}

/// The unit vector from `from` to `to`; any one when they meet.
inline Vector2 Direction(Vector2 from, Vector2 to) {
    const Vector2 delta = to - from;
    const float length = Length(delta);
    return length < 1e-4f ? Vector2(1.0f, 0.0f) : delta / length;
}

/// Whether `eater`, of radius `eaterRadius`, covers enough of a thing of radius `radius` at `position` to eat it.
inline bool Covers(Vector2 eater, float eaterRadius, Vector2 position, float radius) {
    return Length(position - eater) < eaterRadius - radius / 3.0f;
}

/// A mass as the wire carries it, in whole units.
inline std::int32_t WholeMass(float mass) {
    return static_cast<std::int32_t>(std::lround(mass));
}

/// Small cells are quick, big ones slow.
inline float Speed(float mass) {
    return 28.0f * std::pow(mass, -0.25f);
}

}  // namespace Rules

}  // namespace Mitosa::DevServer
