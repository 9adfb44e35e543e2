// Pools of floating hints by key, and the one place that shows them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/disposable.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "foundation/hints/floating_hint.h"
#include "foundation/hints/floating_hint_descriptor.h"

namespace Mitosa {
class Camera;
class Canvas;
class SceneObject;
}  // namespace Mitosa

namespace Mitosa::Tools {

class FloatingHintManager;

/// Ends a pool registered by code when disposed.
template <class T>
class Hints final : public IDisposable {
public:
    Hints(FloatingHintManager& host, std::string key) : _host(host), _key(std::move(key)) {}
    const std::string& Key() const { return _key; }
    void Dispose() override;

private:
    Handle<FloatingHintManager> _host;
    std::string _key;
};

/// Owns one pool per key; each makes all its hints when registered, under a root object named after its sorting
/// order, so showing one allocates nothing. A full pool sends its oldest hint to play its exit in the released
/// list and hands out a finished hint from there; only when none has finished does it cut one short. When it
/// starts it registers `Descriptors`. Main thread only.
class FloatingHintManager : public Component {
public:
    static constexpr std::string_view kDefaultKey = "default";
    /// A text that has to go through the default pool is marked so that it is seen to be misplaced.
    static constexpr std::string_view kMisplacedMark = "!!!";
    static constexpr float kSecondsPerCharacter = 0.2f;
    static constexpr float kMinimumShowTime = 1.0f;

    Handle<Canvas> Canvas;
    Handle<Camera> WorldCamera;
    Handle<Camera> UiCamera;
    std::vector<FloatingHintDescriptor> Descriptors;

    FloatingHintManager();
    FloatingHintManager(const FloatingHintManager& other);
    ~FloatingHintManager() override;

    /// Makes the pool for `descriptor.KeyType`; false, with an error, for a key already registered or a pool that
    /// cannot be made.
    bool Register(const FloatingHintDescriptor& descriptor, SceneObject* customParent = nullptr);
    /// Registers under a fresh key "Auto_<n>"; the result ends the pool when disposed.
    template <class T>
    std::unique_ptr<Hints<T>> Register(const TypedFloatingHintDescriptor<T>& descriptor,
                                       SceneObject* customParent = nullptr) {
        std::string key = NextAutoKey();
        Register(descriptor.SpawnFrom(key), customParent);
        return std::make_unique<Hints<T>>(*this, std::move(key));
    }

    /// A hint of that pool, activated and animating by its pool's mode but not shown; null for an unknown key or
    /// when there is no world camera.
    FloatingHint* Spawn(std::string_view key);
    FloatingHint* Add(std::string_view text, const SceneObject* at, std::string_view key);
    /// Shows `text` at a point of the interface, for 0.2 s a character and at least 1 s. A pool that has no text
    /// kind sends it, marked, through the "default" pool.
    FloatingHint* AddScreen(std::string_view text, Vector3 position, std::string_view key);
    FloatingHint* AddWorld(std::string_view text, Vector3 position, std::string_view key);

    /// Ends every hint of the pool now, those kept alive too.
    void Kill(std::string_view key);
    /// Ends every hint that is not kept alive, in every pool.
    void KillAll();
    /// Ends the pool: idle hints go at once, shown ones once they complete.
    void Dispose(std::string_view key);

    Vector3 TransformToScreen(const SceneObject& source);
    Vector3 TransformToWorld(const SceneObject& source);
    Vector3 WorldToScreen(Vector3 position);
    Vector3 ScreenToWorld(Vector3 position);

    /// Hints made so far for the pool, or 0.
    std::size_t PoolSize(std::string_view key) const;

    REFLECT_CLASS(FloatingHintManager, (Component), (), (), ())

protected:
    void Start() override;

private:
    class PoolNode;

    std::string NextAutoKey();
    void TakeCameras();
    PoolNode* Find(std::string_view key) const;

    std::map<std::string, std::unique_ptr<PoolNode>, std::less<>> _pool;
    int _regGeneration = 0;
};

template <class T>
void Hints<T>::Dispose() {
    if (FloatingHintManager* host = _host.Get()) host->Dispose(_key);
    _host = nullptr;
}

}  // namespace Mitosa::Tools
