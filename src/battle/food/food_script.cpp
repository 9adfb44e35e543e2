/*
 * Runs one pellet through its states: Setup puts it in Appear or Normal, EatBy moves it to
 * Disappear or straight back to the pool, and ReturnToPool leaves it Pooled. Setup and EatBy
 * record start and target values; Tick then eases scale and position between them through
 * ProcessAnimations. The object is reused, so Setup has to overwrite what the previous use left in
 * picture, tint, rotation and scale.
 */
#include "battle/food/food_script.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/base/random.h"
#include "engine/base/services.h"
#include "engine/scene/scene_object.h"
#include "foundation/easing/ease_functions.h"

namespace Mitosa::Battle {

namespace {

/// Closer than this, a pellet has no direction to drift in.
constexpr float kSameSpot = 1e-5f;

Vector3 Flat(Vector2 position) {
    return {position.x, position.y, 0.0f};
}

}  // namespace

// Only the identity and the looks are copied. State, pool and the cached renderer keep their
// defaults, so a clone starts Pooled and finds the renderer on its own object instead of drawing
// on its source's.
FoodScript::FoodScript(const FoodScript& other)
    : Component(other), FoodId(other.FoodId), Position(other.Position), Looks(other.Looks), Palette(other.Palette) {}

SpriteRenderer* FoodScript::Renderer() {
    if (!_spriteRenderer) _spriteRenderer = Owner().GetComponent<SpriteRenderer>();
    return _spriteRenderer.Get();
}

void FoodScript::Setup(const Net::SpawnObjectsPacket::SpawnData& data, Core::IPool<FoodScript>* pool,
                       bool skipAnimation) {
    _pool = pool;
    FoodId = data.ObjectId;
    Position = data.Position;

    Random& random = Services::Get<Random>();
    if (SpriteRenderer* renderer = Renderer(); renderer && !Looks.empty()) {
        const int look = random.Range(0, static_cast<int>(Looks.size()));
        // Setting a picture copies its description, so an unchanged look is left as it is.
        if (look != _lookIndex) renderer->SetSprite(Looks[static_cast<std::size_t>(look)].Sprite);
        _lookIndex = look;
        Color tint = Color::White();
        if (Looks[static_cast<std::size_t>(look)].Tinted) {
            // Zero alpha means the packet brought no colour.
            if (data.Color.A > 0) {
                tint = data.Color.ToColor();
            } else if (!Palette.empty()) {
                // The unsigned cast keeps the slot in range for negative ids; with six colours, id
                // 13 gives slot 1 and id -1 gives slot 3.
                const auto slot = static_cast<std::uint32_t>(data.ObjectId) % Palette.size();
                tint = Palette[slot];
            }
        }
        renderer->Tint = tint;
    }

    SceneObject& object = Owner();
    object.SetLocalPosition(Flat(Position));
    object.SetLocalRotation(RotationZ(static_cast<float>(random.Range(0, kRotationSteps))));
    // Start and target are equal, so the position easing holds an appearing pellet in place.
    _startingPosition = Position;
    _targetPosition = Position;
    if (skipAnimation) {
        object.SetLocalScale(Vector3(1.0f));
        _state = State::Normal;
    } else {
        object.SetLocalScale(Vector3(0.0f));
        _startingScale = Vector3(0.0f);
        _targetScale = Vector3(1.0f);
        _state = State::Appear;
        _animationTime = 0.0f;
    }
}

void FoodScript::EatBy(Vector3 initiatorPosition, bool skipAnimation) {
    SceneObject& object = Owner();
    const Vector3 here = object.LocalPosition();
    const Vector2 toEater = Vector2(initiatorPosition) - Vector2(here);
    const float distance = glm::length(toEater);
    // Avoids dividing by zero when the eater sits on the pellet. Otherwise an eater 3 right and 4
    // up gives distance 5, direction (0.6, 0.8) and a drift of (1.8, 2.4).
    const Vector2 direction = distance < kSameSpot ? Vector2(0.0f) : toEater / distance;
    if (skipAnimation) {
        ReturnToPool();
        return;
    }
    _targetScale = Vector3(0.0f);
    // Starting from the present scale lets a pellet eaten while still appearing shrink without a
    // jump.
    _startingScale = object.LocalScale();
    _startingPosition = Vector2(here);
    _targetPosition = Vector2(here) + kEatenDrift * direction;
    _state = State::Disappear;
    _animationTime = 0.0f;
}

bool FoodScript::Tick(float delta) {
    switch (_state) {
        case State::Disappear:
            if (!ProcessAnimations(delta)) return false;
            ReturnToPool();
            return true;
        case State::Appear:
            if (!ProcessAnimations(delta)) return false;
            _state = State::Normal;
            return true;
        case State::Normal:
        case State::Pooled:
            break;
    }
    return true;
}

bool FoodScript::ProcessAnimations(float delta) {
    _animationTime += delta;
    // After 0.15 s t is 0.5; a frame that runs past 0.3 s is clamped to 1 and ends the animation.
    const float t = std::clamp(_animationTime / ANIMATION_TIME, 0.0f, 1.0f);
    const bool growing = _targetScale.x > _startingScale.x;
    const auto ease = growing ? &Tools::EaseFunctions::EaseOutBack : &Tools::EaseFunctions::EaseOutSine;
    SceneObject& object = Owner();
    object.SetLocalScale({ease(_startingScale.x, _targetScale.x, t), ease(_startingScale.y, _targetScale.y, t), 0.0f});
    object.SetLocalPosition({Tools::EaseFunctions::EaseOutSine(_startingPosition.x, _targetPosition.x, t),
                             Tools::EaseFunctions::EaseOutSine(_startingPosition.y, _targetPosition.y, t), 0.0f});
    return t >= 1.0f;
}

void FoodScript::ReturnToPool() {
    if (_state == State::Pooled) return;
    // Set before Return, so that a second call during it ends at the check above.
    _state = State::Pooled;
    if (_pool) {
        _pool->Return(this);
    } else {
        Owner().SetActive(false);
    }
}

FoodScript& FoodScript::CreateTemplate(SceneObject& parent) {
    SceneObject& object = parent.CreateChild("Pellet");
    // Hidden before the components are added, so the template is never active with them.
    object.SetActive(false);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSprite("Battle/Pellets/Pellet1");
    auto& food = object.AddComponent<FoodScript>();
    // The first three are white and take the pellet's colour; the last two keep their own.
    food.Looks = {{"Battle/Pellets/Pellet1", true},
                  {"Battle/Pellets/Pellet2", true},
                  {"Battle/Pellets/Pellet3", true},
                  {"Battle/Pellets/Pellet4", false},
                  {"Battle/Pellets/Pellet5", false}};
    for (const char* hex : {"#5BE37D", "#38C6F4", "#FFC83D", "#FF6B6B", "#B58CFF", "#FF9F43"}) {
        // A colour that does not parse becomes white instead of shortening the palette.
        food.Palette.push_back(Color::FromHex(hex).value_or(Color::White()));
    }
    return food;
}

}  // namespace Mitosa::Battle
