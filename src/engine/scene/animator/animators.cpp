/*
 * Keeps a list of the animators that have work and ticks them through a ticker that is armed while
 * the list has entries. Each animator's `_awake` flag mirrors its place in the list, so waking or
 * sleeping twice does nothing. An animator that leaves during a walk has its slot blanked, and the
 * end of the walk compacts the list.
 */
#include "engine/scene/animator/animators.h"

#include <algorithm>

#include "engine/base/frame_time.h"
#include "engine/base/services.h"
#include "engine/scene/animator/animator.h"
#include "engine/scene/scene_types.h"

namespace Mitosa {

Animators::Animators() {
    SceneTypes::Current().RegisterComponent<Animator>();
    _awake.reserve(16);
}

Animators::~Animators() {
    for (Animator* animator : _awake) {
        if (animator) animator->_awake = false;
    }
}

Animators& Animators::Current() {
    return Services::Get<Animators>();
}

void Animators::Wake(Animator& animator) {
    if (animator._awake) return;
    animator._awake = true;
    _awake.push_back(&animator);
    if (!_ticker.IsWaiting()) _ticker.Start();
}

void Animators::Sleep(Animator& animator) {
    if (!animator._awake) return;
    animator._awake = false;
    const auto found = std::find(_awake.begin(), _awake.end(), &animator);
    if (found == _awake.end()) return;
    // Erasing during the walk would shift later entries under the index and skip one, so the slot
    // is nulled and counted instead.
    if (_walking) {
        *found = nullptr;
        ++_removed;
    } else {
        _awake.erase(found);
    }
}

bool Animators::IsAwake(const Animator& animator) const {
    return animator._awake;
}

std::size_t Animators::AwakeCount() const {
    return _awake.size() - _removed;
}

void Animators::Tick() {
    const FrameTime& time = FrameTime::Current();
    _walking = true;
    const std::size_t count = _awake.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Slots are read afresh by index, since a wake from inside a tick may reallocate the
        // vector.
        if (Animator* animator = _awake[i])
            animator->Tick(animator->UnscaledTime ? time.UnscaledDeltaTime : time.DeltaTime);
    }
    _walking = false;
    if (_removed > 0) {
        std::erase(_awake, nullptr);
        _removed = 0;
    }
    if (!_awake.empty() && !_ticker.IsWaiting()) _ticker.Start();
}

}  // namespace Mitosa
