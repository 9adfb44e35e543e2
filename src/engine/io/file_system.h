// The files of the program, behind an interface so that saving can be tested by failing each step.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/io_result.h"

namespace Mitosa {

using Path = std::filesystem::path;

/// A file open for writing. Dropping it closes it without reporting.
class IWritableFile {
public:
    virtual ~IWritableFile() = default;

    /// Appends all of `bytes`.
    virtual IoStatus Write(std::string_view bytes) = 0;
    /// Returns once what was written is on the disk.
    virtual IoStatus Sync() = 0;
    virtual IoStatus Close() = 0;
};

/// Whole files and folders. Every failure comes back as a text; nothing throws.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    virtual IoResult<std::string> ReadFile(const Path& path) = 0;
    /// Creates the file, or empties the one that is there.
    virtual IoResult<std::unique_ptr<IWritableFile>> OpenForWrite(const Path& path) = 0;
    virtual bool Exists(const Path& path) = 0;
    /// The names in a folder, sorted.
    virtual IoResult<std::vector<std::string>> List(const Path& folder) = 0;
    /// Makes the folder and those above it; one that exists already is no failure.
    virtual IoStatus MakeFolder(const Path& path) = 0;
    /// Removes a file or an empty folder; one that is missing is no failure.
    virtual IoStatus Remove(const Path& path) = 0;
    /// Moves a file in one step, replacing what is at `to`.
    virtual IoStatus Rename(const Path& from, const Path& to) = 0;
    /// Returns once the folder's entries (a rename into it) are on the disk.
    virtual IoStatus SyncFolder(const Path& folder) = 0;

    /// Opens, writes and closes. Not atomic: see `WriteFileAtomically` for files that must survive a crash.
    IoStatus WriteFile(const Path& path, std::string_view bytes);
};

/// The running engine's file system: the local one unless another was provided through `Services`.
IFileSystem& CurrentFileSystem();

}  // namespace Mitosa
