/*
 * Moves one rim point by two animations that meet in CalculatePosition. The wander eases from the
 * present point to a random one near the rest point and starts the next move as it arrives; the
 * dent eases a separate share toward the aim given by SetOffset. Tick advances the dent first,
 * since a wander move that starts in the same tick picks its duration by whether the point is
 * dented.
 */
#include "battle/cells/vert_move_info.h"

#include <cmath>

#include "core/app/config.h"
#include "engine/base/random.h"
#include "engine/base/services.h"

namespace Mitosa::Battle {
namespace {

/// A wander move reaches this share of the rest radius out or in.
constexpr float kWanderReach = 0.05f;
/// One move in this many goes inward.
constexpr int kWanderChoices = 4;
constexpr float kRestingMoveTime = 0.9f;
constexpr float kRestingMoveSpread = 0.3f;
/// A dented vertex wanders faster.
constexpr float kDentedMoveTime = 0.3f;
constexpr float kDentedMoveSpread = 0.2f;

Random& Rnd() {
    return Services::Get<Random>();
}

}  // namespace

float VertMoveInfo::easeInOutSine(float start, float end, float value) {
    return start + (end - start) * (1.0f - std::cos(kPi * value)) / 2.0f;
}

// Starts slowly and is fastest at the end: halfway in time, going from 0 to 1, it has reached only
// 1 - cos(45 degrees), about 0.29.
float VertMoveInfo::easeInSine(float start, float end, float value) {
    return start + (end - start) * (1.0f - std::cos(value * kPi / 2.0f));
}

VertMoveInfo::VertMoveInfo(int index, Vector3 target, float degrees) : index(index) {
    const Vector3 turned = RotationZ(degrees) * target;
    _original = _current = _from = _to = turned;
    StartRandomMove();
}

void VertMoveInfo::StartRandomMove() {
    Random& random = Rnd();
    const float sign = random.Range(0, kWanderChoices) == 0 ? -1.0f : 1.0f;
    const float reach = 1.0f + sign * kWanderReach * random.Value();
    _from = _current;
    _to = _original * reach;
    _randomMovementTime = 0;
    // Has to go back to 0, as TickRandomMove does nothing once this reaches 1.
    _randomMovementPercent = 0;
    _randomMovementDuration = _offsetAmount == 0.0f ? kRestingMoveTime + kRestingMoveSpread * random.Value()
                                                    : kDentedMoveTime + kDentedMoveSpread * random.Value();
}

void VertMoveInfo::Reset() {
    _randomMovementTime = _randomMovementDuration = 1;
    _current = _from = _to = _original;
}

void VertMoveInfo::Tick(float delta) {
    TickOffset(delta);
    TickRandomMove(delta);
}

void VertMoveInfo::TickRandomMove(float delta) {
    if (delta < 0.0f || _randomMovementPercent >= 1.0f) return;
    _randomMovementTime += delta;
    const float progress = std::min(_randomMovementTime / _randomMovementDuration, 1.0f);
    _randomMovementPercent = progress;
    // The ease of both axes, with one cosine.
    const float eased = easeInOutSine(0.0f, 1.0f, progress);
    _current.x = _from.x + (_to.x - _from.x) * eased;
    _current.y = _from.y + (_to.y - _from.y) * eased;
    if (_randomMovementTime >= _randomMovementDuration) StartRandomMove();
}

void VertMoveInfo::TickOffset(float delta) {
    constexpr float duration = Core::Config::VERTEX_OFFSET_DURATION;
    if (_offsetDuration >= duration) return;
    _offsetDuration += delta;
    const float t = _offsetDuration / duration;
    _offsetAmount = t > 1.0f ? _offsetTo : easeInSine(_offsetFrom, _offsetTo, t);
}

void VertMoveInfo::SetOffset(float off, bool chooseMax) {
    // An unchanged aim returns early, so calls repeated with it do not restart the ease.
    if (off == _offsetTo || (chooseMax && _offsetTo >= off)) return;
    // A new aim in the middle of an ease keeps the clock, so the dent is done when the first ease
    // would have been.
    if (_offsetAmount == 0.0f || _offsetDuration >= Core::Config::VERTEX_OFFSET_DURATION) _offsetDuration = 0;
    _offsetFrom = _offsetAmount;
    _offsetTo = off;
}

void VertMoveInfo::SetScale(float scale) {
    _localVertPosition = _original * scale;
}

Vector3 VertMoveInfo::CalculatePosition() const {
    // A missing neighbour counts as dented like this vertex. A dent of 0.3 between two undented
    // neighbours averages to 0.1, which brings a point resting at 0.5 in to 0.45.
    const float prev = Prev ? Prev->_offsetAmount : _offsetAmount;
    const float next = Next ? Next->_offsetAmount : _offsetAmount;
    const float dent = (_offsetAmount + prev + next) / 3.0f;
    return _current - _original * dent;
}

}  // namespace Mitosa::Battle
