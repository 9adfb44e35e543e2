// The node through which the application reaches its persisted records.
#pragma once

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/nodes/facade_node.h"
#include "engine/base/task_completion_source.h"
#include "engine/base/type_name.h"
#include "storage/global_storage_base.h"

namespace Mitosa::Storage {

/// The records by their class. A class that has no asset is a missing key: `Get` throws `out_of_range`, and
/// `GetAsync` ends with it.
class ILocalStorage {
public:
    virtual ~ILocalStorage() = default;

    /// The record once every record has been read and initialised.
    template <class T>
    Task<T*> GetAsync() {
        return AwaitStorage<T>(WhenInitialized(), FindStorage(typeid(T)));
    }

    /// The record at once, read or not: for code that runs after the start-up has passed the local storage.
    template <class T>
    T& Get() {
        GlobalStorageBase* storage = FindStorage(typeid(T));
        if (storage == nullptr) throw std::out_of_range(MissingKey(ShortTypeName(FullTypeName<T>())));
        return static_cast<T&>(*storage);
    }

protected:
    virtual Task<> WhenInitialized() = 0;
    virtual GlobalStorageBase* FindStorage(std::type_index type) = 0;
    static std::string MissingKey(std::string_view typeName);

private:
    template <class T>
    static Task<T*> AwaitStorage(Task<> initialized, GlobalStorageBase* storage) {
        co_await std::move(initialized);
        if (storage == nullptr) throw std::out_of_range(MissingKey(ShortTypeName(FullTypeName<T>())));
        co_return static_cast<T*>(storage);
    }

public:
    REFLECT_INTERFACE(ILocalStorage)
};

/// Owns the one object store ("data" in the data folder) and offers `ILocalStorage` to its parent's branch. The
/// records are the storage assets under "Storages", one per class, loaded once per engine. Activation reads them
/// all. Each record is saved `WriteThrottle` seconds of scaled time after its last change, and every record once
/// after each start. When the application pauses or quits, every record is written at once, the store waits for
/// the writes and flushes the file, so that no change is lost with the process.
class LocalStorage final : public Core::FacadeNode<ILocalStorage>, public ILocalStorage {
public:
    static constexpr float WriteThrottle = 2.0F;
    static constexpr std::string_view kStoragesFolder = "Storages";
    static constexpr std::string_view kStoreName = "data";
    /// How long a save at pause or quit waits for the writes before it flushes what the catalog holds.
    static constexpr std::chrono::milliseconds kSaveWaitLimit{5000};

    /// With the store in the engine's data folder.
    LocalStorage();
    /// With the given store, which a test may place anywhere.
    explicit LocalStorage(std::unique_ptr<EncryptedObjectStorage> backend);
    ~LocalStorage() override;

    EncryptedObjectStorage& Backend() const { return *_backend; }

    void Tick(float deltaTime, float unscaledDeltaTime) override;

    /// Restarts the record's countdown, or starts one. The dirty callback of every record.
    void ScheduleWrite(GlobalStorageBase& storage);
    /// Writes every initialised record now, waits for the writes and flushes the catalog file.
    void ForceSave();

    /// The records waiting for their save, with the seconds left.
    std::vector<std::pair<const GlobalStorageBase*, float>> Schedules() const;

protected:
    void OnConstruct() override;
    Task<> OnActivate() override;
    void OnDispose() override;

    Task<> WhenInitialized() override { return _initTask.AsTask(); }
    GlobalStorageBase* FindStorage(std::type_index type) override;

private:
    struct Schedule {
        GlobalStorageBase* Frontend;
        float Time;
    };
    struct Loaded {
        std::type_index Type;
        GlobalStorageBase* Storage;
    };
    struct EngineStorages;

    static std::vector<Loaded>& LoadStorages();
    static Task<> Initialize(GlobalStorageBase* storage, EncryptedObjectStorage* backend,
                             std::vector<GlobalStorageBase*>* initialized);
    void StartWrite(GlobalStorageBase& storage);

    std::unique_ptr<EncryptedObjectStorage> _backend;
    std::vector<Loaded>* _storages = nullptr;
    std::vector<GlobalStorageBase*> _initializedStorages;
    TaskCompletionSource<> _initTask;
    std::vector<Schedule> _schedules;
    std::vector<Task<>> _writes;
    bool _activatedOnce = false;

    REFLECT_INJECTABLE(LocalStorage, (Core::FacadeNode<ILocalStorage>, ILocalStorage), (), (), ())
};

}  // namespace Mitosa::Storage
