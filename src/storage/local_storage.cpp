/*
 * Loads the records, starts their reads and turns their dirty signals into delayed saves.
 * `OnConstruct` has to run before activation, because it sets the record list that activation
 * walks. A dirty record gets a countdown in `_schedules`; `Tick` runs it down and passes the
 * record to `StartWrite`, which keeps unfinished tasks in `_writes`. `ForceSave` goes round the
 * countdowns and writes at once.
 */
#include "storage/local_storage.h"

#include <fmt/format.h>

#include <algorithm>
#include <typeinfo>

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/scene/application.h"
#include "engine/scene/settings_assets.h"
#include "storage/persistent_encrypted_object_storage.h"
#include "storage/storage_types.h"

namespace Mitosa::Storage {
namespace {

std::unique_ptr<EncryptedObjectStorage> MakeStore() {
    auto store = std::make_unique<PersistentEncryptedObjectStorage>();
    store->SetStorageName(std::string(LocalStorage::kStoreName));
    return store;
}

}  // namespace

/// The records of the running engine, in load order; loaded by the first local storage.
struct LocalStorage::EngineStorages {
    std::vector<Loaded> All;
};

std::string ILocalStorage::MissingKey(std::string_view typeName) {
    return fmt::format("The given key '{}' was not present in the dictionary.", typeName);
}

LocalStorage::LocalStorage() : LocalStorage(MakeStore()) {}

LocalStorage::LocalStorage(std::unique_ptr<EncryptedObjectStorage> backend) : _backend(std::move(backend)) {}

LocalStorage::~LocalStorage() = default;

std::vector<LocalStorage::Loaded>& LocalStorage::LoadStorages() {
    std::vector<Loaded>& all = Services::Get<EngineStorages>().All;
    // Empty stands for not loaded yet, so when the folder has no assets each call looks there
    // again.
    if (!all.empty()) return all;
    RegisterStorageTypes();
    std::vector<Loaded> loaded;
    for (GlobalStorageBase* storage : SettingsAssets::Current().LoadAll<GlobalStorageBase>(kStoragesFolder)) {
        // The dereferenced pointer gives the concrete class, not `GlobalStorageBase`.
        // `FindStorage` compares exactly, so asking for a base class of a record finds nothing.
        const std::type_index type(typeid(*storage));
        const bool twice =
            std::any_of(loaded.begin(), loaded.end(), [type](const Loaded& l) { return l.Type == type; });
        if (twice) {
            throw std::runtime_error(fmt::format("Two storage assets of type {} under {}: {} is one of them",
                                                 type.name(), kStoragesFolder, storage->AssetName()));
        }
        loaded.push_back(Loaded{type, storage});
    }
    // The shared list is filled only after the whole walk. A duplicate type throws while it is
    // still empty, so a later call does not take half a list for a finished one.
    all = std::move(loaded);
    return all;
}

void LocalStorage::OnConstruct() {
    _storages = &LoadStorages();
    RegisterInParent(this);
    RegisterInChildren<EncryptedObjectStorage>(_backend.get());
    // Saving at pause and quit: the platform may end the process without another frame.
    Application& application = Application::Current();
    application.PauseChanged
        .Subscribe([this](bool paused) {
            if (paused) ForceSave();
        })
        .AddTo(Disposables);
    application.Quitting.Subscribe([this] { ForceSave(); }).AddTo(Disposables);
}

Task<> LocalStorage::OnActivate() {
    // The records are read once; a later switch-on finds them initialised.
    if (std::exchange(_activatedOnce, true)) co_return;
    std::vector<Task<>> initializing;
    for (const Loaded& loaded : *_storages) {
        initializing.push_back(Initialize(loaded.Storage, _backend.get(), &_initializedStorages));
        // Comes after the read was started: a record whose read has already ended calls back
        // within the subscription and so gets its first save countdown here.
        loaded.Storage->SubscribeToDirty([this](GlobalStorageBase& storage) { ScheduleWrite(storage); })
            .AddTo(Disposables);
    }
    co_await WhenAll(std::move(initializing));
    // Releases everyone waiting in `GetAsync`, who thus find all records read and not just the one
    // they asked for.
    _initTask.TrySetResult();
}

Task<> LocalStorage::Initialize(GlobalStorageBase* storage, EncryptedObjectStorage* backend,
                                std::vector<GlobalStorageBase*>* initialized) {
    co_await storage->InitializeAsync(backend);
    // A record joins this list only when its read has ended. Until then `ForceSave` passes it by,
    // as it may hold mere defaults that must not replace its stored entry.
    initialized->push_back(storage);
}

GlobalStorageBase* LocalStorage::FindStorage(std::type_index type) {
    // Before `OnConstruct` there is no list, and the answer is the same as for a class without an
    // asset.
    if (_storages == nullptr) return nullptr;
    const auto found =
        std::find_if(_storages->begin(), _storages->end(), [type](const Loaded& l) { return l.Type == type; });
    return found == _storages->end() ? nullptr : found->Storage;
}

void LocalStorage::Tick(float deltaTime, float /*unscaledDeltaTime*/) {
    for (GlobalStorageBase* storage : _initializedStorages) storage->CustomUpdate(false);
    // Backwards, so that a schedule can go during the walk.
    for (std::size_t i = _schedules.size(); i-- > 0;) {
        // With the throttle of 2.0 and frames of 0.5 the time goes 1.5, 1.0, 0.5, 0, and the
        // fourth frame writes: exactly zero counts as due.
        _schedules[i].Time -= deltaTime;
        if (_schedules[i].Time > 0) continue;
        GlobalStorageBase* storage = _schedules[i].Frontend;
        // Goes before the write starts, so that a change raised meanwhile gets a fresh countdown
        // instead of renewing an element about to be erased.
        _schedules.erase(_schedules.begin() + static_cast<std::ptrdiff_t>(i));
        StartWrite(*storage);
    }
    std::erase_if(_writes, [](const Task<>& write) { return write.IsCompleted(); });
}

void LocalStorage::ScheduleWrite(GlobalStorageBase& storage) {
    const auto found =
        std::find_if(_schedules.begin(), _schedules.end(), [&](const Schedule& s) { return s.Frontend == &storage; });
    if (found != _schedules.end()) {
        // A change puts the countdown back to full. A record that changes every second is
        // therefore not written by `Tick` until it has been quiet for two.
        found->Time = WriteThrottle;
    } else {
        _schedules.push_back(Schedule{&storage, WriteThrottle});
    }
}

void LocalStorage::ForceSave() {
    // The loop below writes each initialised record, and a countdown left standing would write it
    // a second time.
    _schedules.clear();
    for (GlobalStorageBase* storage : _initializedStorages) {
        // Must precede the write, which takes the record's values at once; what the record brings
        // up to date here is then still saved.
        storage->CustomUpdate(true);
        StartWrite(*storage);
    }
    if (!_backend->WaitForWrites(kSaveWaitLimit)) {
        Log::Error("The records' writes did not end within {} ms; saved what the store held", kSaveWaitLimit.count());
    }
    // Runs after a timeout too, so that the entries which did reach the catalog in time get into
    // the file.
    _backend->Flush();
}

void LocalStorage::StartWrite(GlobalStorageBase& storage) {
    Task<> write = storage.WriteAsync();
    if (!write.IsCompleted()) {
        _writes.push_back(std::move(write));
    } else {
        // A write that ended at once is not kept, so its result is asked for here: an exception it
        // holds comes out inside `CallGuarded` and not in the middle of the caller's loop.
        CallGuarded([&write] { write.Result(); });
    }
}

std::vector<std::pair<const GlobalStorageBase*, float>> LocalStorage::Schedules() const {
    std::vector<std::pair<const GlobalStorageBase*, float>> all;
    for (const Schedule& schedule : _schedules) all.emplace_back(schedule.Frontend, schedule.Time);
    return all;
}

void LocalStorage::OnDispose() {
    _writes.clear();
    _schedules.clear();
    if (_storages == nullptr) return;
    // The records outlive the node with the engine's assets; they let go of the store that ends here.
    for (const Loaded& loaded : *_storages) loaded.Storage->Dispose();
    _initializedStorages.clear();
    _backend->Dispose();
}

}  // namespace Mitosa::Storage
