// The state and life cycle that every persisted record shares.
#pragma once

#include <functional>
#include <string>

#include "engine/base/disposable.h"
#include "engine/base/event.h"
#include "engine/base/task.h"
#include "engine/base/task_completion_source.h"
#include "engine/scene/settings_asset.h"
#include "storage/encrypted_object_storage.h"

namespace Mitosa::Storage {

/// A record ("storage") kept in the object store under `StorageName`, which its asset sets. It reads itself once at
/// start-up, after taking its defaults, and counts as initialised from then on, also when its entry was missing or
/// could not be read: it then holds its defaults. A change marks it dirty and tells the dirty subscribers, which
/// schedule the save. Main thread only.
class GlobalStorageBase : public SettingsAsset {
public:
    using DirtyCallback = std::function<void(GlobalStorageBase&)>;

    GlobalStorageBase() = default;
    ~GlobalStorageBase() override = default;
    GlobalStorageBase(const GlobalStorageBase&) = delete;
    GlobalStorageBase& operator=(const GlobalStorageBase&) = delete;

    /// The key of the record's entry in the catalog. It must stay the same between versions.
    std::string StorageName;
    const std::string& StorageKey() const { return StorageName; }

    EncryptedObjectStorage* Backend() const { return _backend; }
    bool IsInitialized() const { return _initPromise.IsCompleted(); }
    bool IsDirty() const { return _isDirty; }

    /// Reads the record from `backend` (with no back end nothing is read and the record never initialises). The
    /// task ends once the record is initialised.
    Task<> InitializeAsync(EncryptedObjectStorage* backend);

    /// True: sets the flag and tells every dirty subscriber in order. False: clears it and tells nobody.
    void MarkDirty(bool dirty);

    /// Adds a dirty subscriber; one added to an initialised record is called once at once.
    DisposableHandle SubscribeToDirty(DirtyCallback callback);

    /// Called each frame with `force` false, and with true before a save at pause or quit.
    virtual void CustomUpdate(bool force) = 0;
    virtual Task<> ReadAsync() = 0;
    /// Takes the record's values now and puts them in the catalog; the task ends when they are there.
    virtual Task<> WriteAsync() = 0;
    /// Every persisted value takes its default.
    virtual void ResetToDefaults() = 0;

    /// Back to not initialised, with the back end and every subscription let go.
    virtual void Dispose();

protected:
    virtual void OnBeforeInitialize() {}
    virtual void OnInitialize() {}
    /// Completes the initialisation: an override calls it first.
    virtual void OnAfterInitialize();

    /// The class's name for the log.
    std::string LogName() const;

private:
    EncryptedObjectStorage* _backend = nullptr;
    TaskCompletionSource<> _initPromise;
    Event<GlobalStorageBase&> _dirtySubscribers;
    bool _isDirty = false;
    Task<> _read;

    REFLECT_CLASS(GlobalStorageBase, (SettingsAsset), (StorageName), (), ())
};

}  // namespace Mitosa::Storage
