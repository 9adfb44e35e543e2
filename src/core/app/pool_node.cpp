/*
 * Tops up the tracked pools a little each frame. Step walks the list from _next, stops when the
 * time window is spent and resumes there in the next frame, while Forget keeps that place right
 * when a pool is disposed.
 */
#include "core/app/pool_node.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/scene/application.h"

namespace Mitosa::Core {

PoolNode::PoolNode() {
    ElapsedMilliseconds = [this] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _stopwatch).count();
    };
}

void PoolNode::OnConstruct() {
    RegisterInParent(this);
}

void PoolNode::OnDispose() {
    for (Tracked& tracked : std::exchange(_pools, {})) tracked.Subscription.Dispose();
}

void PoolNode::Maintain(IPoolBase& pool, Event<>& disposed) {
    IPoolBase* raw = &pool;
    // Pools belong to their callers and may outlive the node, so the subscription is kept for
    // OnDispose to end.
    _pools.push_back({raw, disposed.Subscribe([this, raw] { Forget(raw); })});
}

void PoolNode::Forget(IPoolBase* pool) {
    const auto found =
        std::find_if(_pools.begin(), _pools.end(), [&](const Tracked& each) { return each.Pool == pool; });
    if (found == _pools.end()) return;
    const auto index = static_cast<std::size_t>(found - _pools.begin());
    // With pools A, B, C and _next at 2, forgetting A leaves _next at 1, where C now stands.
    _pools.erase(found);
    // A pass under way goes on with the pool that now holds the next place.
    if (index < _next) --_next;
}

float PoolNode::WindowFor(int targetFrameRate, Priority priority) {
    const int rate = std::clamp(targetFrameRate, 30, 120);
    float share = 0;
    switch (priority) {
        case Priority::Lowest:
            share = 1.0F / 8;
            break;
        case Priority::Low:
            share = 1.0F / 6;
            break;
        case Priority::Medium:
            share = 1.0F / 5;
            break;
        case Priority::High:
            share = 1.0F / 4;
            break;
        case Priority::Highest:
            share = 1.0F / 3;
            break;
        case Priority::Insane:
            share = 1.0F / 2;
            break;
        default:
            throw std::out_of_range("Unknown pool priority");
    }
    // At 60 frames per second and Medium, 1000 / 60 / 5 gives about 3.3 ms.
    return 1000.0F / static_cast<float>(rate) * share;
}

void PoolNode::Tick(float /*deltaTime*/, float /*unscaledDeltaTime*/) {
    Step();
}

void PoolNode::Step() {
    if (!_started) {
        _started = true;
        _passCounter = -1;
        return;
    }
    _stopwatch = std::chrono::steady_clock::now();
    const double start = ElapsedMilliseconds();
    while (_next < _pools.size()) {
        // The place moves on before the pool is filled, so one needy pool cannot hold up the
        // others.
        IPoolBase* pool = _pools[_next++].Pool;
        if (pool->CurrentSize() >= pool->MinimalSize()) continue;
        pool->Expand();
        // Whole milliseconds are compared: with a window of 3.3, work stops once 4 ms have passed.
        if (std::floor(ElapsedMilliseconds() - start) > _objectCreationWindow) return;
    }
    _next = 0;
    const int taken = _passCounter--;
    // The counter starts at -1, so the first finished pass already replaces the initial window.
    if (taken < 0) {
        _passCounter = PassesBetweenRecomputations;
        _objectCreationWindow = WindowFor(Application::Current().TargetFrameRate, _priority);
    }
}

}  // namespace Mitosa::Core
