/*
 * Writes the bytes to a temporary file, syncs and closes it, and only then renames it over the
 * target. Syncing before the rename keeps the new name from pointing at bytes that never reached
 * the disk.
 */
#include "engine/io/atomic_write.h"

#include <fmt/format.h>

namespace Mitosa {
namespace {

IoStatus WriteAndSync(IFileSystem& files, const Path& path, std::string_view bytes) {
    auto file = files.OpenForWrite(path);
    if (!file) return {std::move(file.Error)};
    if (IoStatus written = file.Value->Write(bytes); !written) return written;
    if (IoStatus synced = file.Value->Sync(); !synced) return synced;
    // The close status counts too: a failure here must stop the rename.
    return file.Value->Close();
}

}  // namespace

IoStatus WriteFileAtomically(IFileSystem& files, const Path& path, std::string_view bytes, const Path& tempPath) {
    const Path temp = tempPath.empty() ? Path(path.string() + ".tmp") : tempPath;
    IoStatus status = WriteAndSync(files, temp, bytes);
    if (status) status = files.Rename(temp, path);
    if (!status) {
        (void)files.Remove(temp);
        return status;
    }
    // A bare name such as "save.dat" has no parent, so the current folder is synced.
    const Path folder = path.has_parent_path() ? path.parent_path() : Path(".");
    if (IoStatus synced = files.SyncFolder(folder); !synced) {
        return {fmt::format("Wrote {} but it may not survive a power cut: {}", path.string(), synced.Error)};
    }
    return {};
}

}  // namespace Mitosa
