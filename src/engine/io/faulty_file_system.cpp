/*
 * Forwards file operations to an inner file system and injects failures at chosen steps. Each
 * intercepted operation first asks `Fails`, which counts the call and decides its fate. Files
 * opened for writing are wrapped so that their writes, syncs and closes go through the same
 * counters, shared by all files of one owner.
 */
#include "engine/io/faulty_file_system.h"

#include <fmt/format.h>

namespace Mitosa {
namespace {

std::string Injected(FileStep step, const Path& path) {
    return fmt::format("Injected failure of {} on {}", EnumName(step), path.string());
}

// Holds a reference to its owner, so the `FaultyFileSystem` must outlive each file it opened.
class FaultyFile final : public IWritableFile {
public:
    FaultyFile(FaultyFileSystem& owner, std::unique_ptr<IWritableFile> inner, Path path)
        : _owner(owner), _inner(std::move(inner)), _path(std::move(path)) {}

    IoStatus Write(std::string_view bytes) override {
        // Half is rounded down: of 5 bytes, 2 are written before the failure is reported.
        if (_owner.Fails(FileStep::Write)) {
            (void)_inner->Write(bytes.substr(0, bytes.size() / 2));
            return {Injected(FileStep::Write, _path)};
        }
        return _inner->Write(bytes);
    }

    IoStatus Sync() override {
        if (_owner.Fails(FileStep::Sync)) return {Injected(FileStep::Sync, _path)};
        return _inner->Sync();
    }

    IoStatus Close() override {
        // The inner file is still closed, so an injected failure does not leave it open.
        if (_owner.Fails(FileStep::Close)) {
            (void)_inner->Close();
            return {Injected(FileStep::Close, _path)};
        }
        return _inner->Close();
    }

private:
    FaultyFileSystem& _owner;
    std::unique_ptr<IWritableFile> _inner;
    Path _path;
};

}  // namespace

void FaultyFileSystem::FailStep(FileStep step, int skip) {
    const auto index = static_cast<std::size_t>(step);
    // Counted from now, not from the start: after 2 calls, a `skip` of 1 stores 3, so the third
    // call passes and the fourth fails. A second request for the same step replaces a pending one.
    _failAt[index] = _calls[index] + skip;
}

bool FaultyFileSystem::Fails(FileStep step) {
    const auto index = static_cast<std::size_t>(step);
    // Compared before the increment, so `_calls` is here the zero-based index of the current call.
    const bool fails = _always[index] || _calls[index] == _failAt[index];
    ++_calls[index];
    // Disarms the single failure. Any failure does this, so one caused by `_always` also drops a
    // pending single one.
    if (fails) _failAt[index] = kNever;
    return fails;
}

IoResult<std::string> FaultyFileSystem::ReadFile(const Path& path) {
    if (Fails(FileStep::Read)) return IoResult<std::string>::Failure(Injected(FileStep::Read, path));
    return _inner.ReadFile(path);
}

IoResult<std::unique_ptr<IWritableFile>> FaultyFileSystem::OpenForWrite(const Path& path) {
    using Result = IoResult<std::unique_ptr<IWritableFile>>;
    // Tested before the inner open, so an injected failure leaves an existing file unemptied.
    if (Fails(FileStep::Open)) return Result::Failure(Injected(FileStep::Open, path));
    Result opened = _inner.OpenForWrite(path);
    // A genuine failure of the inner system is passed on unchanged, with no file to wrap.
    if (!opened) return opened;
    return {std::make_unique<FaultyFile>(*this, std::move(opened.Value), path), {}};
}

IoStatus FaultyFileSystem::MakeFolder(const Path& path) {
    if (Fails(FileStep::MakeFolder)) return {Injected(FileStep::MakeFolder, path)};
    return _inner.MakeFolder(path);
}

IoStatus FaultyFileSystem::Remove(const Path& path) {
    if (Fails(FileStep::Remove)) return {Injected(FileStep::Remove, path)};
    return _inner.Remove(path);
}

IoStatus FaultyFileSystem::Rename(const Path& from, const Path& to) {
    if (Fails(FileStep::Rename)) return {Injected(FileStep::Rename, from)};
    return _inner.Rename(from, to);
}

IoStatus FaultyFileSystem::SyncFolder(const Path& folder) {
    if (Fails(FileStep::SyncFolder)) return {Injected(FileStep::SyncFolder, folder)};
    return _inner.SyncFolder(folder);
}

}  // namespace Mitosa
