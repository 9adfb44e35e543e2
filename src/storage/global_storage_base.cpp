/*
 * Takes a record from its first read to its disposal and passes on its dirty signal. One promise
 * stands for being initialised: `InitializeAsync` hands out its task, and `SubscribeToDirty`
 * checks it.
 */
#include "storage/global_storage_base.h"

namespace Mitosa::Storage {

Task<> GlobalStorageBase::InitializeAsync(EncryptedObjectStorage* backend) {
    _backend = backend;
    if (_backend != nullptr) _read = ReadAsync();
    return _initPromise.AsTask();
}

void GlobalStorageBase::MarkDirty(bool dirty) {
    _isDirty = dirty;
    if (dirty) _dirtySubscribers.Raise(*this);
}

DisposableHandle GlobalStorageBase::SubscribeToDirty(DirtyCallback callback) {
    DisposableHandle handle = _dirtySubscribers.Subscribe(callback);
    if (IsInitialized()) callback(*this);
    return handle;
}

void GlobalStorageBase::Dispose() {
    _read.Reset();
    _backend = nullptr;
    // A completed promise stays completed, so only a new one makes the record uninitialised again
    // and lets a later `InitializeAsync` wait anew.
    _initPromise = TaskCompletionSource<>();
    _dirtySubscribers.Clear();
}

void GlobalStorageBase::OnAfterInitialize() {
    _initPromise.TrySetResult();
}

std::string GlobalStorageBase::LogName() const {
    return AssetName().empty() ? StorageName : AssetName();
}

}  // namespace Mitosa::Storage
