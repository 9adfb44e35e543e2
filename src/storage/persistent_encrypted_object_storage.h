#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/io/file_system.h"
#include "storage/encrypted_object_storage.h"
#include "storage/object_storage_catalog.h"

namespace Mitosa::Storage {

/// The store in one catalog file of the data folder, replaced whole so that a crash or a failed step at any point
/// leaves the old catalog or the new one: the new bytes go to "<name>_temp" and are synced, the temporary file is
/// renamed over "<name>", and the folder is synced. When "<name>" is missing and "<name>_temp" is a whole catalog,
/// that is read. A catalog or entry that cannot be read is logged and the store goes on with what it could read;
/// before the first flush replaces that file, it is copied to "<name>_damaged" (numbered, never overwritten).
///
/// The first write starts two loops on the frame loop: every 0.2 s of unscaled time the catalog is flushed while no
/// write is under way, and every 5 s the play time grows by 5 (which, like the launch count, reaches the file with
/// the next flush that a write causes).
class PersistentEncryptedObjectStorage final : public EncryptedObjectStorage {
public:
    static constexpr double kFlushInterval = 0.2;
    static constexpr double kPlayTimeInterval = 5.0;
    static constexpr std::int32_t kPlayTimeStep = 5;
    static constexpr std::string_view kTempSuffix = "temp";

    /// In the engine's data folder and file system.
    PersistentEncryptedObjectStorage();
    PersistentEncryptedObjectStorage(IFileSystem& files, Path folder);
    ~PersistentEncryptedObjectStorage() override;
    PersistentEncryptedObjectStorage(const PersistentEncryptedObjectStorage&) = delete;
    PersistentEncryptedObjectStorage& operator=(const PersistentEncryptedObjectStorage&) = delete;

    /// The pass phrase of mode `Default`: the store's setting (see `StorePassPhrase`). Never logged.
    std::string DefaultPersistentEncryptionKey;

    const std::string& StorageName() const { return _storageName; }
    /// Names the catalog file; takes effect for the next read of the catalog.
    void SetStorageName(std::string name);

    /// `storageName`, or `storageName` + "_" + `suffix`, in the folder.
    Path GetFullPathTo(std::string_view storageName, std::string_view suffix = {}) const;
    Path GetStorageFullPath() const { return GetFullPathTo(_storageName); }
    Path GetTempStorageFullPath() const { return GetFullPathTo(_storageName, kTempSuffix); }

    /// A copy of the catalog as it is now, or nothing before the first read.
    std::optional<ObjectStorageCatalog> Catalog() const;
    /// Loads the catalog from the file unless it is loaded.
    void ReadCatalog();

    void Flush() override;
    void Dispose() override;
    bool WaitForWrites(std::chrono::milliseconds limit) override;

protected:
    ReadResultEnum ReadEntry(std::string_view objectName, std::string_view encryptionKey, std::string_view typeName,
                             const Populate& populate) override;
    Task<WriteResult> WriteEntry(std::string objectName, std::int32_t version, Json document, std::string encryptionKey,
                                 std::string typeName) override;

private:
    /// What the write workers share with the main thread; a disposed store leaves it to the workers still running.
    struct Shared {
        std::mutex Lock;
        std::optional<ObjectStorageCatalog> Catalog;
        /// Grows with each change of the catalog, so that a flush clears the dirty flag only for what it wrote.
        std::uint64_t Changes = 0;
        /// The newest write of each record that is in the catalog: an older one that finishes later is dropped.
        std::map<std::string, std::uint64_t, std::less<>> LatestWrite;
        std::atomic<std::int64_t> RunningTasks = 0;
        /// Told under `Lock` when `RunningTasks` falls to 0.
        std::condition_variable Idle;
    };

    std::optional<ObjectStorageCatalog> LoadCatalog();
    std::optional<ObjectStorageCatalog> ReadCatalogFile(const Path& path, bool logFailure);
    /// Copies the catalog file that holds something unread before it is replaced. False when that failed.
    bool KeepDamagedFile();
    void StartCatalogDaemonTasks();
    Task<> FlushLoop();
    Task<> PlayTimeLoop();

    IFileSystem& _files;
    Path _folder;
    std::string _storageName{kDefaultStorageName};
    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
    std::uint64_t _writesStarted = 0;
    /// The file on disk holds what could not be read: it must be kept before the next flush replaces it.
    bool _keepFileOnDisk = false;
    bool _keepFailureLogged = false;
    /// Whether the failure of the last flush was logged; repeated failures are not.
    bool _writeFailureLogged = false;
    bool _daemonsRunning = false;
    Task<> _flushLoop;
    Task<> _playTimeLoop;
};

}  // namespace Mitosa::Storage
