// A property derived from a stream: the last value that the stream gave.
#pragma once

#include <utility>

#include "foundation/rx/reactive_property.h"

namespace Mitosa::Rx {

/// Follows `source` from construction to destruction (or `Dispose`), and behaves as a property whose value only the
/// source sets: subscribers get the current value, then each change; equal values tell nobody. Until the source
/// gives a value, it holds `initial`.
template <class T>
class ReadOnlyReactiveProperty final : public IReadOnlyReactiveProperty<T> {
public:
    explicit ReadOnlyReactiveProperty(const Observable<T>& source, T initial = T{})
        : IReadOnlyReactiveProperty<T>(
              [this](Observer<T> observer) { return _property.Subscribe(std::move(observer)); }),
          _property(std::move(initial)) {
        _source = source.Subscribe(_property.AsObserver());
    }
    ReadOnlyReactiveProperty(const ReadOnlyReactiveProperty&) = delete;
    ReadOnlyReactiveProperty& operator=(const ReadOnlyReactiveProperty&) = delete;
    ~ReadOnlyReactiveProperty() { _source.Dispose(); }

    const T& Value() const override { return _property.Value(); }

    /// Stops following the source and completes the subscribers.
    void Dispose() {
        _source.Dispose();
        _property.Dispose();
    }

private:
    ReactiveProperty<T> _property;
    DisposableHandle _source;
};

}  // namespace Mitosa::Rx
