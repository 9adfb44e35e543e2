#pragma once

#include <array>
#include <cstdint>

#include "engine/base/enum.h"
#include "engine/io/file_system.h"

namespace Mitosa {

enum class FileStep : std::uint8_t { Read, Open, Write, Sync, Close, Rename, Remove, MakeFolder, SyncFolder };
REFLECT_ENUM(FileStep, Read, Open, Write, Sync, Close, Rename, Remove, MakeFolder, SyncFolder)

/// Passes every call to another file system, except a chosen step that it fails: the way to prove that saving
/// survives a failure at any point. A failed write leaves half of the bytes behind, as a full disk does.
class FaultyFileSystem final : public IFileSystem {
public:
    explicit FaultyFileSystem(IFileSystem& inner) : _inner(inner) {}

    /// The step fails once, after `skip` calls of it have gone through.
    void FailStep(FileStep step, int skip = 0);
    /// Every call of the step fails while `on`, as on a full or read-only disk.
    void FailAlways(FileStep step, bool on = true) { _always[static_cast<std::size_t>(step)] = on; }
    /// How many times the step was called, failed ones included.
    int Calls(FileStep step) const { return _calls[static_cast<std::size_t>(step)]; }

    IoResult<std::string> ReadFile(const Path& path) override;
    IoResult<std::unique_ptr<IWritableFile>> OpenForWrite(const Path& path) override;
    bool Exists(const Path& path) override { return _inner.Exists(path); }
    IoResult<std::vector<std::string>> List(const Path& folder) override { return _inner.List(folder); }
    IoStatus MakeFolder(const Path& path) override;
    IoStatus Remove(const Path& path) override;
    IoStatus Rename(const Path& from, const Path& to) override;
    IoStatus SyncFolder(const Path& folder) override;

    /// True when this call of the step is to fail; counts the call.
    bool Fails(FileStep step);

private:
    static constexpr std::size_t kSteps = kEnumEntries<FileStep>.size();
    static constexpr int kNever = -1;

    IFileSystem& _inner;
    std::array<int, kSteps> _calls{};
    std::array<bool, kSteps> _always{};
    std::array<int, kSteps> _failAt = [] {
        std::array<int, kSteps> never{};
        never.fill(kNever);
        return never;
    }();
};

}  // namespace Mitosa
