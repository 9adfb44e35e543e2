// The view of one food pellet: its picture and its appear and disappear animations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/app/pool.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "protocol/packets/in/room_packets.h"

namespace Mitosa::Battle {

/// One pellet, handed out by the food field's pool and drawn by the sprite renderer on its own object. `Setup`
/// places it with a random look and rotation, `EatBy` lets it drift toward its eater while it shrinks, and `Tick`
/// advances whichever animation runs. A pellet goes back to its pool at most once per use: once `Pooled`, further
/// returns and ticks do nothing.
class FoodScript : public Component {
public:
    static constexpr float ANIMATION_TIME = 0.3f;
    /// How far an eaten pellet drifts toward its eater.
    static constexpr float kEatenDrift = 3.0f;
    /// Rotations are whole degrees from 0 up to this, excluded.
    static constexpr int kRotationSteps = 300;

    enum class State : std::uint8_t { Appear = 0, Normal = 1, Disappear = 2, Pooled = 3 };

    /// A picture a pellet may show; a white one takes the pellet's colour.
    struct Look {
        std::string Sprite;
        bool Tinted = false;
    };

    FoodScript() = default;
    FoodScript(const FoodScript& other);

    std::int32_t FoodId = 0;
    /// Where the server placed it.
    Vector2 Position{0.0f, 0.0f};

    /// The looks one is picked from at each spawn, uniformly.
    std::vector<Look> Looks;
    /// The colours of tinted looks for pellets that come without one, chosen by id.
    std::vector<Color> Palette;

    void Setup(const Net::SpawnObjectsPacket::SpawnData& data, Core::IPool<FoodScript>* pool, bool skipAnimation);
    void EatBy(Vector3 initiatorPosition, bool skipAnimation);
    /// True when it no longer needs ticking.
    bool Tick(float delta);
    bool IsTickable() const { return _state == State::Appear || _state == State::Disappear; }
    void ReturnToPool();

    State GetState() const { return _state; }
    /// The look shown since the last `Setup`, or -1.
    int LookIndex() const { return _lookIndex; }

    /// A hidden pellet under `parent` with the five board pictures, to clone pellets from.
    static FoodScript& CreateTemplate(SceneObject& parent);

    REFLECT_CLASS(FoodScript, (Component), (), (), ())

private:
    /// Advances the running animation; true once it has reached its end.
    bool ProcessAnimations(float delta);
    SpriteRenderer* Renderer();

    State _state = State::Pooled;
    Vector3 _targetScale{1.0f};
    Vector3 _startingScale{1.0f};
    Vector2 _targetPosition{0.0f};
    Vector2 _startingPosition{0.0f};
    float _animationTime = 0.0f;
    int _lookIndex = -1;
    Core::IPool<FoodScript>* _pool = nullptr;
    Handle<SpriteRenderer> _spriteRenderer;
};

}  // namespace Mitosa::Battle
