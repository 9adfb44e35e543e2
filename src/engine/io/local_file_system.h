/*
 * Declares the file system that works on local files; failures come back as texts in the returned
 * status or result, except from the existence check, which answers only yes or no.
 */
#pragma once

#include "engine/io/file_system.h"

namespace Mitosa {

/// The machine's own files.
class LocalFileSystem final : public IFileSystem {
public:
    IoResult<std::string> ReadFile(const Path& path) override;
    IoResult<std::unique_ptr<IWritableFile>> OpenForWrite(const Path& path) override;
    bool Exists(const Path& path) override;
    IoResult<std::vector<std::string>> List(const Path& folder) override;
    IoStatus MakeFolder(const Path& path) override;
    IoStatus Remove(const Path& path) override;
    IoStatus Rename(const Path& from, const Path& to) override;
    IoStatus SyncFolder(const Path& folder) override;
};

}  // namespace Mitosa
