#pragma once

#include <string_view>

#include "engine/io/file_system.h"

namespace Mitosa {

/// Replaces the file so that a crash or a failure at any step leaves either the old bytes or the new ones, never a
/// mix: the bytes go to a temporary file in the same folder (`tempPath`, by default the name followed by ".tmp"),
/// are synced, and the temporary file is renamed over the file, after which the folder is synced. On a failure before
/// the rename the temporary file is removed and the old file is untouched. A failure to sync the folder is reported
/// too, though the new bytes are then in place: they may not survive a power cut.
IoStatus WriteFileAtomically(IFileSystem& files, const Path& path, std::string_view bytes, const Path& tempPath = {});

}  // namespace Mitosa
