/*
 * Keeps the records' enciphered entries in an in-memory catalog and replaces one file with it. A
 * read loads the catalog on first use, copies out one entry and deciphers it. A write enciphers on
 * a pool thread, puts the entry into the catalog under `Lock` and marks it dirty; a later `Flush`
 * writes the catalog's bytes. Main thread and workers meet in `Shared`, which each worker holds by
 * its own pointer. `_keepFileOnDisk` links loading to flushing: once something could not be read,
 * the file is copied aside before it is replaced.
 */
#include "storage/persistent_encrypted_object_storage.h"

#include <fmt/format.h>

#include <limits>

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/base/thread_pool.h"
#include "engine/base/waits.h"
#include "engine/io/atomic_write.h"
#include "engine/io/data_folder.h"
#include "storage/entry_codec.h"
#include "storage/store_pass_phrase.h"

namespace Mitosa::Storage {
namespace {

constexpr std::string_view kCatalogTypeName = "Mitosa::Storage::ObjectStorageCatalog";
constexpr std::string_view kDamagedSuffix = "damaged";
/// Past this many kept copies something else is wrong; the store then stops replacing its file.
constexpr int kMaxDamagedCopies = 100;

// Stops at the largest value instead of overflowing, which is undefined for signed integers.
// `step` must not be negative, or `kMax - step` itself overflows. With a step of 5, 2147483645
// lies above 2147483642 and gives 2147483647.
std::int32_t SaturatingAdd(std::int32_t value, std::int32_t step) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    return value > kMax - step ? kMax : value + step;
}

std::string PathText(const Path& path) {
    return path.string();
}

}  // namespace

PersistentEncryptedObjectStorage::PersistentEncryptedObjectStorage()
    : PersistentEncryptedObjectStorage(CurrentFileSystem(), Services::Get<DataFolder>().Root()) {}

PersistentEncryptedObjectStorage::PersistentEncryptedObjectStorage(IFileSystem& files, Path folder)
    : DefaultPersistentEncryptionKey(StorePassPhrase()), _files(files), _folder(std::move(folder)) {}

PersistentEncryptedObjectStorage::~PersistentEncryptedObjectStorage() {
    Dispose();
}

void PersistentEncryptedObjectStorage::SetStorageName(std::string name) {
    _storageName = std::move(name);
}

Path PersistentEncryptedObjectStorage::GetFullPathTo(std::string_view storageName, std::string_view suffix) const {
    if (suffix.empty()) return _folder / storageName;
    return _folder / fmt::format("{}_{}", storageName, suffix);
}

std::optional<ObjectStorageCatalog> PersistentEncryptedObjectStorage::Catalog() const {
    const std::lock_guard lock(_shared->Lock);
    return _shared->Catalog;
}

void PersistentEncryptedObjectStorage::ReadCatalog() {
    {
        const std::lock_guard lock(_shared->Lock);
        if (_shared->Catalog) return;
    }
    // Only the main thread loads the catalog, and no worker runs before it is loaded: the file is read unlocked.
    std::optional<ObjectStorageCatalog> loaded = LoadCatalog();
    const std::lock_guard lock(_shared->Lock);
    _shared->Catalog = std::move(loaded);
}

// Does not return an empty optional: where nothing can be read it gives a new catalog. `ReadEntry`
// relies on that when it dereferences `Shared::Catalog` right after `ReadCatalog`.
std::optional<ObjectStorageCatalog> PersistentEncryptedObjectStorage::LoadCatalog() {
    const Path path = GetStorageFullPath();
    if (_files.Exists(path)) {
        IoResult<std::string> read = _files.ReadFile(path);
        if (!read) {
            Log::Error("Unable to read storage from file: {}.\nException message: {}", PathText(path), read.Error);
            _keepFileOnDisk = true;
            return ObjectStorageCatalog::Create();
        }
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(read.Value.data());
        CatalogReadResult parsed = ReadCatalogBytes({bytes, read.Value.size()});
        ObjectStorageCatalog catalog = ObjectStorageCatalog::Create();
        if (parsed.Catalog) {
            catalog = std::move(*parsed.Catalog);
        } else {
            Log::Error("Unable to deserialize storage {}. \nException message: {}", kCatalogTypeName, parsed.Error);
            // The new catalog that stands in for the damaged one would overwrite it at the next
            // flush; the flag makes that flush copy the file first.
            _keepFileOnDisk = true;
        }
        // Counts this launch, on a new catalog too: after a failed parse 0 becomes 1. Nothing here
        // sets `IsDirty`, so loading alone causes no file write.
        catalog.LaunchesCount = SaturatingAdd(catalog.LaunchesCount, 1);
        return catalog;
    }
    // A flush that was cut short before its rename leaves the whole new catalog in the temporary file.
    const Path temp = GetTempStorageFullPath();
    // Looked at only when the main file is missing. While that file exists it is the one in force,
    // and the temporary one may be cut short; a temporary file that cannot be read or parsed is
    // passed over.
    if (_files.Exists(temp)) {
        IoResult<std::string> read = _files.ReadFile(temp);
        if (read) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(read.Value.data());
            if (CatalogReadResult parsed = ReadCatalogBytes({bytes, read.Value.size()}); parsed.Catalog) {
                Log::Warning("The store {} was not in place; read the catalog that was being written, {}",
                             PathText(path), PathText(temp));
                parsed.Catalog->LaunchesCount = SaturatingAdd(parsed.Catalog->LaunchesCount, 1);
                return std::move(parsed.Catalog);
            }
        }
    }
    return ObjectStorageCatalog::Create();
}

ReadResultEnum PersistentEncryptedObjectStorage::ReadEntry(std::string_view objectName, std::string_view encryptionKey,
                                                           std::string_view typeName, const Populate& populate) {
    ReadCatalog();
    std::optional<StorageContainer> container;
    {
        const std::lock_guard lock(_shared->Lock);
        // Copied out, because a worker's `Put` may replace the container or move the vector's
        // elements once the lock is free, and because deciphering under the lock would hold up the
        // workers.
        if (const StorageContainer* found = _shared->Catalog->Find(objectName)) container = *found;
    }
    if (!container) return ReadResultEnum::New;

    // The file keeps the entry that could not be read: the record's next write replaces it only in memory.
    const auto unreadable = [this] {
        _keepFileOnDisk = true;
        return ReadResultEnum::Failed;
    };
    std::string_view passPhrase;
    // The mode stored with the entry picks the pass phrase, not the caller: a key passed for a
    // `Default` entry is ignored.
    switch (container->Encryption) {
        case StorageEncryptionModeEnum::Default:
            passPhrase = DefaultPersistentEncryptionKey;
            break;
        case StorageEncryptionModeEnum::External:
            if (encryptionKey.empty()) {
                Log::Error("Storage {} is encrypted with external key, but key is not provided", objectName);
                return unreadable();
            }
            passPhrase = encryptionKey;
            break;
        // `Unique` ends here as well as numbers outside the enum: only the other two modes have a
        // pass phrase in this store.
        default:
            Log::Error("Unknown storage {} encryption mode {}", objectName, EnumName(container->Encryption));
            return unreadable();
    }
    if (!container->Data) {
        Log::Error("Storage {} has no data", objectName);
        return unreadable();
    }
    const std::optional<Json> document = TryDecryptAndDeserialize(*container->Data, passPhrase, typeName);
    if (!document) return unreadable();
    try {
        populate(*document);
    } catch (const std::exception& error) {
        Log::Error("Unable to deserialize storage {}. \nException message: {}", typeName, error.what());
        return unreadable();
    }
    return ReadResultEnum::Success;
}

Task<WriteResult> PersistentEncryptedObjectStorage::WriteEntry(std::string objectName, std::int32_t version,
                                                               Json document, std::string encryptionKey,
                                                               std::string typeName) {
    const bool external = !encryptionKey.empty();
    const StorageEncryptionModeEnum mode =
        external ? StorageEncryptionModeEnum::External : StorageEncryptionModeEnum::Default;
    std::string passPhrase = external ? std::move(encryptionKey) : DefaultPersistentEncryptionKey;
    ReadCatalog();
    StartCatalogDaemonTasks();

    // The worker captures this pointer and not `this`, so it can finish after the store is
    // disposed or destroyed; its result then goes into the old `Shared`, which no flush reads.
    const std::shared_ptr<Shared> shared = _shared;
    const std::uint64_t order = ++_writesStarted;
    // Counted before the job is queued, so that no flush runs between the hand-over and the worker's start.
    ++shared->RunningTasks;
    auto worker = [shared, order, mode, version, name = std::move(objectName), document = std::move(document),
                   passPhrase = std::move(passPhrase), typeName = std::move(typeName)] {
        WriteResult result;
        CallGuarded([&] {
            std::optional<std::vector<std::uint8_t>> data = TrySerializeAndEncrypt(document, passPhrase, typeName);
            if (!data) return;
            const std::lock_guard lock(shared->Lock);
            // Set before the check below, so an outdated write also reports success, but without a
            // change number. If writes 4 and 5 of one record run together and 5 finishes first,
            // `latest` is 5 and write 4 returns without touching the catalog.
            result.Result = WriteResultEnum::Success;
            std::uint64_t& latest = shared->LatestWrite[name];
            if (order < latest || !shared->Catalog) return;
            latest = order;
            shared->Catalog->Put(name, StorageContainer{version, mode, std::move(data)});
            shared->Catalog->IsDirty = true;
            result.Change = ++shared->Changes;
        });
        {
            // Outside the guarded block, so that its early returns also reach the decrement; a
            // count that stayed above 0 would keep the flush loop from flushing. Changing it under
            // `Lock` keeps `WaitForWrites` from missing the signal between its check and its
            // sleep.
            const std::lock_guard lock(shared->Lock);
            if (--shared->RunningTasks == 0) shared->Idle.notify_all();
        }
        return result;
    };
    co_return co_await RunOnThreadPool(std::move(worker));
}

void PersistentEncryptedObjectStorage::StartCatalogDaemonTasks() {
    if (_daemonsRunning) return;
    _daemonsRunning = true;
    _flushLoop = FlushLoop();
    _playTimeLoop = PlayTimeLoop();
}

Task<> PersistentEncryptedObjectStorage::FlushLoop() {
    while (true) {
        co_await DelayRealtime(kFlushInterval);
        if (_shared->RunningTasks.load() == 0) CallGuarded([this] { Flush(); });
    }
}

Task<> PersistentEncryptedObjectStorage::PlayTimeLoop() {
    while (true) {
        co_await DelayRealtime(kPlayTimeInterval);
        const std::lock_guard lock(_shared->Lock);
        if (_shared->Catalog) _shared->Catalog->TimePlayed = SaturatingAdd(_shared->Catalog->TimePlayed, kPlayTimeStep);
    }
}

void PersistentEncryptedObjectStorage::Flush() {
    BsonResult bytes;
    std::uint64_t changes = 0;
    {
        const std::lock_guard lock(_shared->Lock);
        if (!_shared->Catalog || !_shared->Catalog->IsDirty) return;
        // Only the snapshot is taken under the lock; the slow file work below runs without it, so
        // workers can go on changing the catalog meanwhile.
        bytes = _shared->Catalog->ToBson();
        changes = _shared->Changes;
    }
    if (!bytes) {
        Log::Error("Unable to serialize value. {}\nException message: {}", kCatalogTypeName, bytes.Error);
        return;
    }
    if (_keepFileOnDisk && !KeepDamagedFile()) return;

    const Path path = GetStorageFullPath();
    const Path temp = GetTempStorageFullPath();
    const std::string_view content(reinterpret_cast<const char*>(bytes.Bytes.data()), bytes.Bytes.size());
    if (IoStatus written = WriteFileAtomically(_files, path, content, temp); !written) {
        // The flush loop tries again every few seconds: a full or read-only folder is reported once, not each time.
        if (!std::exchange(_writeFailureLogged, true)) {
            Log::Write(LogLevel::Exception, fmt::format("Unable to write storage to file. Paths: {} -> {}\n{}",
                                                        PathText(temp), PathText(path), written.Error));
        }
        return;
    }
    if (std::exchange(_writeFailureLogged, false)) Log::Info("The store is written to {} again", PathText(path));
    {
        const std::lock_guard lock(_shared->Lock);
        // Suppose the bytes hold change 7 and a worker makes change 8 during the file write: the
        // counts differ, the catalog stays dirty and the next flush writes 8.
        if (_shared->Catalog && _shared->Changes == changes) _shared->Catalog->IsDirty = false;
    }
    // Raised without the lock, which is not recursive, so a handler may call back into the store.
    // The number is that of the snapshot: changes up to it are in the file, later ones are not.
    Flushed.Raise(changes);
}

// Waits until the results are in the catalog, not in the file; that takes a `Flush` afterwards.
// Gives false when the limit passes first, and returns at once when nothing runs.
bool PersistentEncryptedObjectStorage::WaitForWrites(std::chrono::milliseconds limit) {
    const std::shared_ptr<Shared> shared = _shared;
    std::unique_lock lock(shared->Lock);
    return shared->Idle.wait_for(lock, limit, [&shared] { return shared->RunningTasks.load() == 0; });
}

bool PersistentEncryptedObjectStorage::KeepDamagedFile() {
    const Path path = GetStorageFullPath();
    if (!_files.Exists(path)) {
        _keepFileOnDisk = false;
        return true;
    }
    // Failures are retried with every flush: only the first is logged.
    const auto fail = [this](const std::string& why) {
        if (!std::exchange(_keepFailureLogged, true)) {
            Log::Error("The store {} holds data that could not be read and is not replaced until it is kept: {}",
                       PathText(GetStorageFullPath()), why);
        }
        return false;
    };
    IoResult<std::string> old = _files.ReadFile(path);
    if (!old) return fail(old.Error);
    for (int number = 1; number <= kMaxDamagedCopies; ++number) {
        // For a store named `s`, the names tried are `s_damaged`, `s_damaged_2` and so on to
        // `s_damaged_100`; the first one free is used.
        const Path copy = GetFullPathTo(
            _storageName, number == 1 ? std::string(kDamagedSuffix) : fmt::format("{}_{}", kDamagedSuffix, number));
        if (_files.Exists(copy)) continue;
        if (IoStatus kept = WriteFileAtomically(_files, copy, old.Value); !kept) return fail(kept.Error);
        Log::Info("Kept the store that could not be read as {}", PathText(copy));
        _keepFileOnDisk = false;
        _keepFailureLogged = false;
        return true;
    }
    return fail(fmt::format("{} copies are kept already", kMaxDamagedCopies));
}

// Flushes nothing: changes not yet in the file go with the old `Shared`, so call `Flush` first to
// keep them. The loops, which use `this`, are dropped before the state they read is replaced. The
// next read or write loads the file anew.
void PersistentEncryptedObjectStorage::Dispose() {
    _flushLoop.Reset();
    _playTimeLoop.Reset();
    _daemonsRunning = false;
    _shared = std::make_shared<Shared>();
    _keepFileOnDisk = false;
    _keepFailureLogged = false;
    _writeFailureLogged = false;
}

}  // namespace Mitosa::Storage
