/*
 * Runs the life of particles from birth through motion to death, and writes them out as quads.
 * Calls that start, stop, add or remove go through UpdateWake, which lists the system with
 * ParticleSystems while it is enabled and has work. Once listed, Simulate ages and moves the
 * particles, adds those due from the rate and the bursts, and takes the system off the list when
 * nothing is left. Drawing only reads that state: size and colour are worked out from each
 * particle's age. The cap on particles is checked by the callers of EmitOne, not inside it.
 */
#include "engine/render/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/services.h"
#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"
#include "engine/render/particles/particle_systems.h"
#include "engine/render/render_world.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {
namespace {

/// A cycle shorter than this is taken as this long, so that a looping system with no duration cannot spin.
constexpr float kShortestDuration = 0.01f;
/// A bound on storage whatever a template asks for.
constexpr int kMostParticles = 100000;
constexpr float kFullTurn = 6.28318530718f;
/// Frame times summed in floats fall a hair short of round numbers: ten a second for half a second is five, and a
/// cycle of one second ends on its fiftieth frame of 0.02 s.
constexpr float kTimeSlack = 1e-5f;
// Counted in particles, not seconds: a debt of 0.99995 already gives one birth.
constexpr float kEmissionSlack = 1e-4f;

Vector3 RandomDirection(Random& random) {
    const float angle = random.Range(0.0f, kFullTurn);
    return {std::cos(angle), std::sin(angle), 0.0f};
}

}  // namespace

// The list holds plain pointers, so a system has to leave it before its memory goes. Find allows
// for the list having been destroyed first.
ParticleSystem::~ParticleSystem() {
    if (ParticleSystems* systems = Services::Find<ParticleSystems>()) systems->Sleep(*this);
}

void ParticleSystem::Awake() {
    if (!SpriteName.empty()) SetSprite(SpriteName);
    if (!SortingLayerName.empty()) SortingLayer = SortingLayers::Current().Add(SortingLayerName);
    Reserve();
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (PlayOnAwake) Play();
    UpdateWake();
}

// Playing is dropped before Clear, so that the UpdateWake inside Clear finds nothing alive and
// cannot list the system again.
void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    _live.Playing = false;
    Clear();
    if (ParticleSystems* systems = Services::Find<ParticleSystems>()) systems->Sleep(*this);
}

// The clock starts at 0 and burst ranges include their start, so a burst at time 0 fires in the
// first step. Particles left from an earlier run stay.
void ParticleSystem::Play() {
    if (_live.Playing) return;
    _live.Playing = true;
    _live.Time = 0;
    _live.EmissionDebt = 0;
    UpdateWake();
}

void ParticleSystem::Stop() {
    _live.Playing = false;
    UpdateWake();
}

// The vector keeps its capacity, so emitting again needs no new storage.
void ParticleSystem::Clear() {
    _live.Particles.clear();
    UpdateWake();
}

// MaxParticles may have been raised since Awake, hence the Reserve. With a cap of 1000 and 990
// alive, asking for 25 emits and returns 10; a negative count emits none.
int ParticleSystem::Emit(int count) {
    Reserve();
    const glm::mat4 toWorld = Owner().LocalToWorld();
    int emitted = 0;
    for (; emitted < count && ParticleCount() < std::min(MaxParticles, kMostParticles); ++emitted) EmitOne(toWorld);
    UpdateWake();
    return emitted;
}

int ParticleSystem::GetParticles(std::span<Particle> into) const {
    const std::size_t count = std::min(into.size(), _live.Particles.size());
    std::copy_n(_live.Particles.begin(), count, into.begin());
    return static_cast<int>(count);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    Reserve();
    // The clamp comes before the cast, since a negative MaxParticles would wrap to a huge unsigned
    // count.
    const std::size_t count =
        std::min(particles.size(), static_cast<std::size_t>(std::clamp(MaxParticles, 0, kMostParticles)));
    _live.Particles.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(count));
    UpdateWake();
}

void ParticleSystem::SetSprite(std::string_view name) {
    if (const Sprite* found = RenderWorld::Current().GetAtlas().Find(name)) {
        _sprite = *found;
        return;
    }
    // An unknown name also drops the sprite held before, so the particles fall back to the white
    // patch.
    Log::Warning("No sprite named \"{}\" in the atlas", name);
    _sprite.reset();
}

void ParticleSystem::SetSprite(const Sprite& sprite) {
    _sprite = sprite;
}

// Only grows: lowering MaxParticles keeps the storage already taken.
void ParticleSystem::Reserve() {
    const auto wanted = static_cast<std::size_t>(std::clamp(MaxParticles, 0, kMostParticles));
    if (_live.Particles.capacity() < wanted) _live.Particles.reserve(wanted);
}

// To be called after any change to Playing or to the particles made outside Simulate. Repeated
// calls do no harm, as Wake and Sleep return at once when the system is already in the wanted
// state.
void ParticleSystem::UpdateWake() {
    if (IsActiveAndEnabled() && IsAlive()) {
        ParticleSystems::Current().Wake(*this);
    } else if (ParticleSystems* systems = Services::Find<ParticleSystems>()) {
        systems->Sleep(*this);
    }
}

// Adds one particle without checking the cap. The matrix matters only in world space, where the
// birth is fixed in the world; local particles are placed by their object when drawn.
void ParticleSystem::EmitOne(const glm::mat4& toWorld) {
    Random& random = Services::Get<Random>();
    Vector3 position(0.0f);
    Vector3 direction = RandomDirection(random);
    if (Shape == ParticleShape::Circle) {
        // The square root spreads births evenly over the disc instead of crowding the centre.
        position = direction * (ShapeRadius * std::sqrt(random.Value()));
    }
    const float speed = random.Range(StartSpeedMin, StartSpeedMax);
    if (SimulationSpace == ParticleSpace::World) {
        position = Vector3(toWorld * Vector4(position, 1.0f));
        // The 3x3 part leaves out the translation, and normalising takes out the object's scale,
        // so the speed stays in world units a second. An object scaled to zero gives no direction
        // to normalise, and the unturned one is kept.
        const Vector3 turned = glm::mat3(toWorld) * direction;
        if (glm::dot(turned, turned) > 0) direction = glm::normalize(turned);
    }

    Particle& particle = _live.Particles.emplace_back();
    particle.Position = position;
    particle.Velocity = direction * speed;
    particle.StartLifetime = particle.RemainingLifetime = random.Range(StartLifetimeMin, StartLifetimeMax);
    particle.StartSize = random.Range(StartSizeMin, StartSizeMax);
    // One draw serves all four channels, so the colour lies on the straight line between the two
    // bounds.
    const float mix = random.Value();
    particle.StartColor = StartColor + (StartColorMax - StartColor) * mix;
}

// The range is half open, so a burst on the border of two steps fires once: at 0.5 it is skipped
// by [0.48, 0.5) and taken by [0.5, 0.52).
void ParticleSystem::EmitBursts(float from, float to, const glm::mat4& toWorld) {
    const int most = std::min(MaxParticles, kMostParticles);
    for (const ParticleBurst& burst : Bursts) {
        if (burst.Time < from || burst.Time >= to) continue;
        for (int i = 0; i < burst.Count && ParticleCount() < most; ++i) EmitOne(toWorld);
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    // Ageing and moving come before emission, so a newborn is first drawn where it was born, with
    // its whole lifetime left. Survivors keep their order.
    std::erase_if(_live.Particles, [deltaTime](Particle& particle) {
        particle.RemainingLifetime -= deltaTime;
        particle.Position += particle.Velocity * deltaTime;
        return particle.RemainingLifetime <= 0;
    });

    if (_live.Playing) {
        Reserve();
        const glm::mat4 toWorld = Owner().LocalToWorld();
        const int most = std::min(MaxParticles, kMostParticles);
        // Fractions of a particle carry over between steps: 10 a second at 0.02 s adds 0.2 a step,
        // one birth every fifth step.
        _live.EmissionDebt += std::max(EmissionRate, 0.0f) * deltaTime;
        const auto due = static_cast<int>(_live.EmissionDebt + kEmissionSlack);
        // The whole part is paid off even when the cap stops the births, so they are lost rather
        // than saved up for a later rush. The slack can round up past the debt, hence the floor at
        // 0.
        _live.EmissionDebt = std::max(_live.EmissionDebt - static_cast<float>(due), 0.0f);
        for (int i = 0; i < due && ParticleCount() < most; ++i) EmitOne(toWorld);

        const float duration = std::max(Duration, kShortestDuration);
        float from = _live.Time;
        float to = _live.Time + deltaTime;
        // Each pass covers the part of the step that falls in one cycle. With a duration of 1, a
        // clock at 0.9 and a step of 0.3, the first pass fires the bursts in [0.9, 1), the second
        // those in [0, 0.2), and the clock ends at 0.2.
        for (;;) {
            EmitBursts(from, std::min(to, duration), toWorld);
            if (to < duration - kTimeSlack) {
                _live.Time = to;
                break;
            }
            if (!Looping) {
                _live.Time = duration;
                _live.Playing = false;
                break;
            }
            from = 0;
            // A cycle may end a hair before its duration, which would make the rest negative.
            to = std::max(to - duration, 0.0f);
        }
    }
    // Covers both ends of work, the last particle dying and a cycle without looping running out,
    // since neither goes through UpdateWake.
    if (!IsAlive()) ParticleSystems::Current().Sleep(*this);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    if (SizeOverLifetime.Keys().empty()) return particle.StartSize;
    return particle.StartSize * SizeOverLifetime.Evaluate(particle.NormalizedAge())[0];
}

// Multiplies the start colour, the renderer's tint and, when there are keys, the curve's value at
// this age, channel by channel.
Color ParticleSystem::ColorOf(const Particle& particle) const {
    Color color = particle.StartColor * DrawTint();
    if (ColorOverLifetime.Keys().empty()) return color;
    const AnimationCurve::Value factor = ColorOverLifetime.Evaluate(particle.NormalizedAge());
    return color * Color{factor[0], factor[1], factor[2], factor[3]};
}

bool ParticleSystem::LocalBounds(Rect& bounds) const {
    if (_live.Particles.empty()) return false;
    Vector2 low(std::numeric_limits<float>::infinity());
    Vector2 high(-std::numeric_limits<float>::infinity());
    for (const Particle& particle : _live.Particles) {
        // A curve can make the size negative, which would turn the box inside out without the
        // absolute value.
        const float half = std::abs(SizeOf(particle)) * 0.5f;
        low = glm::min(low, Vector2(particle.Position) - half);
        high = glm::max(high, Vector2(particle.Position) + half);
    }
    bounds = Rect::FromMinMax(low, high);
    if (SimulationSpace == ParticleSpace::Local) return true;
    // The render world places the bounds by the object, so world-space bounds are taken back into its space.
    const glm::mat4 toWorld = Owner().LocalToWorld();
    // A matrix that flattens the object has no inverse, so there is no way back into its space.
    if (glm::determinant(toWorld) == 0) return false;
    bounds = ToWorld(bounds, glm::inverse(toWorld));
    return true;
}

void ParticleSystem::Emit(const glm::mat4& toWorld, DrawList& list) const {
    const Rect& uv = (_sprite ? *_sprite : RenderWorld::Current().GetAtlas().White()).Uv;
    const bool local = SimulationSpace == ParticleSpace::Local;
    // World-space particles already hold world positions; applying the matrix to them would move
    // them twice.
    const auto place = [&](Vector2 point) { return local ? Vector2(toWorld * Vector4(point, 0.0f, 1.0f)) : point; };
    for (const Particle& particle : _live.Particles) {
        const float half = SizeOf(particle) * 0.5f;
        const Vector2 centre(particle.Position);
        const Color32 tint = Color32::From(ColorOf(particle));
        // Atlas v grows down the sheet, so the lower corners read the bottom of the picture.
        list.AddQuad({place(centre + Vector2(-half, -half)), {uv.X, uv.Y + uv.Height}, tint},
                     {place(centre + Vector2(half, -half)), {uv.X + uv.Width, uv.Y + uv.Height}, tint},
                     {place(centre + Vector2(half, half)), {uv.X + uv.Width, uv.Y}, tint},
                     {place(centre + Vector2(-half, half)), {uv.X, uv.Y}, tint});
    }
}

}  // namespace Mitosa
