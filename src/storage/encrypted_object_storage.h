// The back end of the local store: records kept as enciphered entries of one catalog.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/base/json.h"
#include "engine/base/task.h"
#include "foundation/json/json_converters.h"
#include "storage/entry_document.h"

namespace Mitosa::Storage {

enum class ReadResultEnum : std::int32_t { Success = 0, New = 1, Failed = 2 };
REFLECT_ENUM(ReadResultEnum, Success, New, Failed)

enum class WriteResultEnum : std::int32_t { Success = 0, Failed = 2 };
REFLECT_ENUM(WriteResultEnum, Success, Failed)

/// `Value` is always the record that the caller passed in, filled or not.
template <class T>
struct ReadResult {
    ReadResultEnum Result = ReadResultEnum::New;
    T* Value = nullptr;
};

struct WriteResult {
    WriteResultEnum Result = WriteResultEnum::Failed;
    /// The change of the catalog that holds this write, for comparing with `Flushed`; 0 when the write failed or a
    /// newer write of the same record had landed first.
    std::uint64_t Change = 0;
};

/// Reads a record's entry into the record, and writes a record as a new entry. Callers pass no key, so every entry
/// is enciphered with the store's built-in pass phrase; a key makes the entry need that key to be read. A read
/// never throws: an entry that cannot be read is logged and reported as `Failed`. Main thread only.
class EncryptedObjectStorage {
public:
    static constexpr std::string_view kDefaultStorageName = "data";

    virtual ~EncryptedObjectStorage() = default;

    /// Fills `storageInstance` from the entry `objectName`, all before it returns: the task is already complete.
    template <StorableRecord T>
    Task<ReadResult<T>> ReadStorage(std::string_view objectName, T& storageInstance,
                                    std::string_view encryptionKey = {}) {
        const ReadResultEnum result =
            ReadEntry(objectName, encryptionKey, Tools::TypeName<T>(),
                      [&storageInstance](const Json& document) { storageInstance.Populate(document); });
        return FromResult(ReadResult<T>{result, &storageInstance});
    }

    /// Takes the record's values now, then serialises and enciphers them on a pool thread and puts the entry in the
    /// catalog. The task ends on the main thread after that; the file is written by a later flush. Writes of one
    /// record land in the order they were made.
    template <StorableRecord T>
    Task<WriteResult> WriteStorage(std::string objectName, std::int32_t version, const T& storageInstance,
                                   std::string encryptionKey = {}) {
        return WriteDocument(std::move(objectName), version, storageInstance.ToDocument(), Tools::TypeName<T>(),
                             std::move(encryptionKey));
    }

    /// The same for a document already taken from a record; `typeName` names the record in what is logged.
    Task<WriteResult> WriteDocument(std::string objectName, std::int32_t version, Json document, std::string typeName,
                                    std::string encryptionKey = {}) {
        return WriteEntry(std::move(objectName), version, std::move(document), std::move(encryptionKey),
                          std::move(typeName));
    }

    /// Blocks until no write is being serialised or enciphered, or until `limit` has passed: then a `Flush` holds
    /// every write started before. False when the time ran out. For saving at pause and quit, when no frame may
    /// follow to carry the writes' results.
    virtual bool WaitForWrites(std::chrono::milliseconds limit) = 0;

    /// Writes the catalog file now if the catalog has changed.
    virtual void Flush() = 0;

    /// Back to the state before the first read: the catalog is dropped and the background work stops. Writes still
    /// under way finish into nothing.
    virtual void Dispose() = 0;

    /// Raised on the main thread after each flush that wrote the file, with the newest catalog change it holds.
    Event<std::uint64_t> Flushed;

protected:
    using Populate = std::function<void(const Json&)>;

    virtual ReadResultEnum ReadEntry(std::string_view objectName, std::string_view encryptionKey,
                                     std::string_view typeName, const Populate& populate) = 0;
    virtual Task<WriteResult> WriteEntry(std::string objectName, std::int32_t version, Json document,
                                         std::string encryptionKey, std::string typeName) = 0;
};

}  // namespace Mitosa::Storage
