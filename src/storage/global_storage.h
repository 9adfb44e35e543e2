// A record bound to the object store by its own type.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "engine/base/log.h"
#include "foundation/json/json_converters.h"
#include "storage/global_storage_base.h"

namespace Mitosa::Storage {

/// `T` is the concrete record itself: it writes and reads its document (see `StorableRecord`). A read that fails in
/// any way (no entry, an entry that does not decrypt or parse, a hook that throws) is logged by whoever failed and
/// leaves the record at its defaults, and the record still initialises, so that nobody waits for it for ever. The
/// store keeps an unreadable entry's file aside before it replaces it.
template <class T>
class GlobalStorageT : public GlobalStorageBase {
public:
    void Dispose() override {
        GlobalStorageBase::Dispose();
        MarkDirty(false);
        _newestChange = 0;
    }

    void CustomUpdate(bool /*force*/) override {}

    Task<> ReadAsync() override {
        bool failed = false;
        std::exception_ptr error;
        try {
            OnBeforeInitialize();
            ResetToDefaults();
            // What the defaults are, so that a read that stops half-way can be undone.
            const Json defaults = Self().ToDocument();
            const ReadResult<T> read = co_await Backend()->ReadStorage(StorageName, Self());
            if (read.Result == ReadResultEnum::Failed) RestoreDefaults(defaults);
            if (IsInitialized()) {
                Log::Error("Storage {} is already initialized", LogName());
                co_return;
            }
            OnInitialize();
            OnAfterInitialize();
        } catch (...) {
            failed = true;
            error = std::current_exception();
        }
        if (!failed) co_return;
        Log::Write(LogLevel::Exception, fmt::format("Error while reading storage backend of {}({})\n{}", LogName(),
                                                    Tools::TypeName<T>(), DescribeException(error)));
        if (IsInitialized()) co_return;
        CallGuarded([this] { ResetToDefaults(); });
        GlobalStorageBase::OnAfterInitialize();
    }

    Task<> WriteAsync() override {
        MarkDirty(false);
        EncryptedObjectStorage* backend = Backend();
        if (backend == nullptr) {
            Log::Error(
                "EncryptedObjectStorage (backend) is not set for Storage \"<color=\"yellow\">{}\"</color>. Please "
                "setup "
                "related configurator.",
                LogName());
            co_return;
        }
        Json document = Self().ToDocument();
        const WriteResult result =
            co_await backend->WriteDocument(StorageName, GetVersion(), document, Tools::TypeName<T>());
        // Results come back in the order the workers finish; only the newest tells what the catalog holds.
        if (result.Change > _newestChange) {
            _newestChange = result.Change;
            OnWritten(document, result.Change);
        }
    }

    /// The format version of the record's entry.
    virtual std::int32_t GetVersion() const { return 1; }

protected:
    /// After a write of `document` reached the catalog as `change`: a flush of that change or a later one holds it.
    virtual void OnWritten(const Json& /*document*/, std::uint64_t /*change*/) {}

private:
    T& Self() { return static_cast<T&>(*this); }

    void RestoreDefaults(const Json& defaults) {
        ResetToDefaults();
        Self().Populate(defaults);
    }

    std::uint64_t _newestChange = 0;

    REFLECT_CLASS(GlobalStorageT, (GlobalStorageBase), (), (), ())
};

}  // namespace Mitosa::Storage
