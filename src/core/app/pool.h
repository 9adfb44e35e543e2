// Scene objects made in advance from a template, handed out and taken back for reuse.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <stdexcept>

#include "engine/base/event.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace Mitosa::Core {

/// What the maintenance of a pool sees.
class IPoolBase {
public:
    virtual ~IPoolBase() = default;
    /// Idle objects in the pool now.
    virtual int CurrentSize() const = 0;
    /// The number of idle objects the maintenance keeps the pool topped up to.
    virtual int MinimalSize() const = 0;
    /// Makes one idle object.
    virtual void Expand() = 0;
};

/// Hands out the component `T` of pooled scene objects.
template <class T>
class IPool : public IPoolBase, public IDisposable {
public:
    virtual T* Get(bool setActive) = 0;
    virtual void Return(T* object) = 0;
};

/// How a pool makes and keeps its objects. The pool reads the settings object it was given at every use, so later
/// changes take effect.
template <class T>
struct PoolSettings {
    /// The object whose scene object is copied.
    Handle<T> Template;
    /// The parent of new objects; none for the roots of the active scene.
    Handle<SceneObject> RootTransform;
    int InitialSize = 10;
    int MinimalSize = 10;
    /// A returned object is put back under `RootTransform`, keeping its place in the world.
    bool OverrideTransformOnReturn = false;
};

class PoolDisposed : public std::logic_error {
public:
    PoolDisposed() : std::logic_error("Pool is disposed") {}
};

/// A first-in first-out store of idle copies of a template. Disposing destroys the idle objects only: objects
/// handed out belong to the scene and live on. Main thread only.
template <class T>
class Pool final : public IPool<T> {
public:
    explicit Pool(std::shared_ptr<PoolSettings<T>> settings) : _settings(std::move(settings)) {
        for (int i = 0; i < _settings->InitialSize; ++i) Expand();
    }
    ~Pool() override { Dispose(); }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    /// Raised once, when the pool is disposed.
    Event<> OnDisposed;

    int CurrentSize() const override { return static_cast<int>(_objects.size()); }
    int MinimalSize() const override { return _settings->MinimalSize; }
    int InitialSize() const { return _settings->InitialSize; }
    int GeneratedOverall() const { return _generatedOverall; }
    bool IsDisposed() const { return _isDisposed; }

    void Expand() override {
        RequireLive();
        T* original = _settings->Template.Get();
        if (!original) throw std::logic_error("The pool's template is gone");
        std::unique_ptr<SceneObject> copy = original->Owner().Clone();
        copy->SetActive(false);
        SceneObject& placed = World::Current().Add(std::move(copy), _settings->RootTransform.Get());
        _objects.emplace_back(placed.GetComponent<T>());
        ++_generatedOverall;
    }

    /// The oldest idle object; one is made at once when there is none.
    T* Get(bool setActive) override {
        RequireLive();
        // An idle object destroyed by someone else is simply forgotten.
        while (!_objects.empty() && !_objects.front()) _objects.pop_front();
        if (_objects.empty()) Expand();
        T* object = _objects.front().Get();
        _objects.pop_front();
        if (setActive) object->Owner().SetActive(true);
        return object;
    }

    void Return(T* object) override {
        RequireLive();
        object->Owner().SetActive(false);
        if (_settings->OverrideTransformOnReturn) object->Owner().SetParent(_settings->RootTransform.Get(), true);
        _objects.emplace_back(object);
    }

    void Dispose() override {
        if (_isDisposed) return;
        for (const Handle<T>& idle : _objects) {
            if (T* object = idle.Get()) World::Current().Destroy(object->Owner());
        }
        _objects.clear();
        _isDisposed = true;
        OnDisposed.Raise();
    }

private:
    void RequireLive() const {
        if (_isDisposed) throw PoolDisposed();
    }

    std::shared_ptr<PoolSettings<T>> _settings;
    std::deque<Handle<T>> _objects;
    int _generatedOverall = 0;
    bool _isDisposed = false;
};

}  // namespace Mitosa::Core
