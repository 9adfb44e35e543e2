// Records whose persisted values are observable: a change of a watched value marks the record dirty.
#pragma once

#include "foundation/rx/observable.h"
#include "storage/global_storage.h"

namespace Mitosa::Storage {

/// From its initialisation until it is disposed, every event of `ObserveAnyChange` marks the record dirty.
template <class T>
class ReactiveStorageT : public GlobalStorageT<T> {
public:
    void Dispose() override {
        GlobalStorageT<T>::Dispose();
        _changeDisposable.Dispose();
    }

    /// One event per change of the values that the record chooses to watch.
    virtual Rx::Observable<Rx::Unit> ObserveAnyChange() const = 0;

protected:
    void OnAfterInitialize() override {
        _changeDisposable.Dispose();
        _changeDisposable = ObserveAnyChange().Subscribe([this] { this->MarkDirty(true); });
        GlobalStorageT<T>::OnAfterInitialize();
    }

private:
    DisposableHandle _changeDisposable;

    REFLECT_CLASS(ReactiveStorageT, (GlobalStorageT<T>), (), (), ())
};

}  // namespace Mitosa::Storage
