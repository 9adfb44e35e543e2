// A slot for one subscription that is replaced over time: the current target's subscription, the running timer.
#pragma once

#include "engine/base/disposable.h"

namespace Mitosa::Rx {

/// Setting a new handle releases the one it replaces. Once the slot is disposed, a handle set into it is released
/// at once. A slot that dies releases its handle. Main thread only.
class SerialDisposable final : public IDisposable {
public:
    SerialDisposable() = default;
    SerialDisposable(const SerialDisposable&) = delete;
    SerialDisposable& operator=(const SerialDisposable&) = delete;
    ~SerialDisposable() override;

    void Set(DisposableHandle handle);
    /// Hands `handle` to the slot, so that `Subscribe(...).AddTo(slot)` reads like adding to a group.
    void Add(DisposableHandle handle) { Set(std::move(handle)); }
    const DisposableHandle& Get() const { return _current; }

    void Dispose() override;
    bool IsDisposed() const { return _disposed; }

private:
    DisposableHandle _current;
    bool _disposed = false;
};

}  // namespace Mitosa::Rx
