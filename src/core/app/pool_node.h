// The node that makes pools and tops them up in the background.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/app/pool.h"
#include "core/nodes/facade_node.h"

namespace Mitosa::Core {

/// Makes pools for whoever asks. The caller owns the pool it gets and disposes it.
class IPoolNode {
public:
    virtual ~IPoolNode() = default;

    /// Makes the pool (its initial objects at once) and has it maintained until it is disposed.
    template <class T>
    std::unique_ptr<Pool<T>> CreatePool(std::shared_ptr<PoolSettings<T>> settings) {
        auto pool = std::make_unique<Pool<T>>(std::move(settings));
        Pool<T>* raw = pool.get();
        Maintain(*raw, raw->OnDisposed);
        return pool;
    }

protected:
    virtual void Maintain(IPoolBase& pool, Event<>& disposed) = 0;

public:
    REFLECT_INTERFACE(IPoolNode)
};

/// Keeps every live pool at its minimal number of idle objects, one object per pool per pass, and spends at most a
/// small share of a frame on it: after each object it checks the time, and past the budget it goes on with the
/// next pool in the next frame. Nothing is refilled in the first frame.
class PoolNode final : public FacadeNode<IPoolNode>, public IPoolNode {
public:
    enum class Priority : std::int32_t { Lowest = 0, Low = 1, Medium = 2, High = 3, Highest = 4, Insane = 5 };

    /// Milliseconds since a stopwatch start; tests give a clock of their own.
    using Stopwatch = std::function<double()>;

    PoolNode();

    /// Replaces the stopwatch, which otherwise reads the machine's clock.
    Stopwatch ElapsedMilliseconds;

    float ObjectCreationWindow() const { return _objectCreationWindow; }
    std::size_t PoolCount() const { return _pools.size(); }

    /// The budget in milliseconds for a frame rate and a priority.
    static float WindowFor(int targetFrameRate, Priority priority);

    void Tick(float deltaTime, float unscaledDeltaTime) override;

protected:
    void OnConstruct() override;
    void OnDispose() override;
    void Maintain(IPoolBase& pool, Event<>& disposed) override;

private:
    struct Tracked {
        IPoolBase* Pool;
        DisposableHandle Subscription;
    };
    void Forget(IPoolBase* pool);
    void Step();

    static constexpr float InitialWindow = 3;
    static constexpr int PassesBetweenRecomputations = 200;

    std::vector<Tracked> _pools;
    Priority _priority = Priority::Medium;
    float _objectCreationWindow = InitialWindow;
    bool _started = false;
    int _passCounter = -1;
    /// Where an unfinished pass goes on; kept valid as pools come and go.
    std::size_t _next = 0;
    std::chrono::steady_clock::time_point _stopwatch;

    REFLECT_INJECTABLE(PoolNode, (FacadeNode<IPoolNode>, IPoolNode), (), (), ())
};

}  // namespace Mitosa::Core
