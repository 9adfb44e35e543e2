// A renderer that emits, moves and draws many small sprites.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/enum.h"
#include "engine/render/particles/particle.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/animator/animation_curve.h"

namespace Mitosa {

enum class ParticleShape : std::uint8_t {
    /// Born on the object's position, flying out in any direction of the plane.
    Point,
    /// Born anywhere inside `ShapeRadius`, flying away from the centre.
    Circle,
};
REFLECT_ENUM(ParticleShape, Point, Circle)

enum class ParticleSpace : std::uint8_t {
    /// Particles move with their object.
    Local,
    /// Particles stay where they were born when the object moves.
    World,
};
REFLECT_ENUM(ParticleSpace, Local, World)

/// A number of the count of a burst, emitted when a cycle's clock reaches `Time`.
struct ParticleBurst {
    float Time = 0;
    int Count = 0;
};

/// Emits particles while playing: `EmissionRate` a second and `Bursts` in each cycle of `Duration` seconds, again
/// and again while `Looping`. Each is born with a lifetime, speed and size drawn between their two bounds and a
/// colour between `StartColor` and `StartColorMax`, and is then moved in the frame loop by its velocity. It stays
/// simulated only while it is alive: emitting, or with particles left, so an idle system costs nothing.
///
/// Storage is sized by `MaxParticles`, and no more are alive at once; a steady frame allocates nothing. Its
/// particles are drawn as quads of its sprite (or the atlas's white patch) into the batch of every camera that
/// sees them, at its sorting layer and order, so it can sit over the UI. Switched off, it stops and forgets its
/// particles, and a copy takes the settings only: a pooled system comes back empty.
class ParticleSystem : public Renderer {
public:
    float Duration = 5.0f;
    bool Looping = true;
    /// Starts playing each time it becomes live.
    bool PlayOnAwake = true;
    float StartLifetimeMin = 5.0f;
    float StartLifetimeMax = 5.0f;
    float StartSpeedMin = 5.0f;
    float StartSpeedMax = 5.0f;
    float StartSizeMin = 1.0f;
    float StartSizeMax = 1.0f;
    Color StartColor = Color::White();
    Color StartColorMax = Color::White();
    /// Particles a second while playing.
    float EmissionRate = 10.0f;
    std::vector<ParticleBurst> Bursts;
    ParticleShape Shape = ParticleShape::Point;
    float ShapeRadius = 1.0f;
    ParticleSpace SimulationSpace = ParticleSpace::Local;
    int MaxParticles = 1000;
    /// The name of its sprite in the atlas; empty for the white patch. Read when it wakes; `SetSprite` changes it
    /// later.
    std::string SpriteName;
    /// The sorting layer by name ("UI" to sit among the canvases), added when new; empty keeps `SortingLayer`.
    /// Read when it wakes.
    std::string SortingLayerName;
    /// Over the normalised age 0..1: a factor on the start size (one dimension) and on the start colour (four:
    /// red, green, blue, alpha). An empty curve changes nothing.
    AnimationCurve SizeOverLifetime{1};
    AnimationCurve ColorOverLifetime{4};

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other) = default;
    ~ParticleSystem() override;

    /// Starts emitting from the beginning of a cycle; playing already, nothing.
    void Play();
    /// Stops emitting; the particles alive go on to the end of their lives.
    void Stop();
    /// Removes every particle; playing goes on.
    void Clear();
    /// Emits `count` particles at once, whether playing or not, as far as `MaxParticles` allows; returns how many.
    int Emit(int count);

    bool IsPlaying() const { return _live.Playing; }
    /// Emitting or with particles left: what keeps it in the frame loop.
    bool IsAlive() const { return _live.Playing || !_live.Particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_live.Particles.size()); }
    /// Time into the current cycle.
    float Time() const { return _live.Time; }

    /// Copies the live particles, oldest first, into `into`; returns how many were copied.
    int GetParticles(std::span<Particle> into) const;
    /// Replaces the live particles with `particles` (those beyond `MaxParticles` are dropped), in the same order
    /// `GetParticles` gave them.
    void SetParticles(std::span<const Particle> particles);

    void SetSprite(std::string_view name);
    void SetSprite(const Sprite& sprite);
    const Sprite* GetSprite() const { return _sprite ? &*_sprite : nullptr; }

    bool LocalBounds(Rect& bounds) const override;
    void Emit(const glm::mat4& toWorld, DrawList& list) const override;

    REFLECT_CLASS(ParticleSystem, (Renderer),
                  (Duration, Looping, PlayOnAwake, StartLifetimeMin, StartLifetimeMax, StartSpeedMin, StartSpeedMax,
                   StartSizeMin, StartSizeMax, StartColor, StartColorMax, EmissionRate, Shape, ShapeRadius,
                   SimulationSpace, MaxParticles, SpriteName, SortingLayerName, Bursts, SizeOverLifetime,
                   ColorOverLifetime),
                  (), ())

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ParticleSystems;

    /// Advances emission and every particle by `deltaTime` seconds.
    void Simulate(float deltaTime);
    void EmitOne(const glm::mat4& toWorld);
    /// Emits the bursts due in [from, to) of the cycle.
    void EmitBursts(float from, float to, const glm::mat4& toWorld);
    /// The size and colour it is drawn with now.
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;
    void Reserve();
    void UpdateWake();

    /// What a copy does not take, so that a copy starts stopped and empty.
    struct Live {
        std::vector<Particle> Particles;
        float Time = 0;
        float EmissionDebt = 0;
        bool Playing = false;
        bool Awake = false;

        Live() = default;
        Live(const Live&) : Live() {}
        Live& operator=(const Live&) = delete;
    };

    std::optional<Sprite> _sprite;
    Live _live;
};

}  // namespace Mitosa
