#pragma once

#include <optional>
#include <string_view>

#include "engine/io/file_system.h"

namespace Mitosa {

/// The folder where the program keeps what it saves between runs. It is made when missing; a failure to make it is
/// logged, and the writes into it then fail on their own. Names from outside are resolved only inside it.
class DataFolder {
public:
    /// The default place in the engine's file system.
    DataFolder();
    /// `root` in place of the default, as a command-line option or a test asks for.
    DataFolder(Path root, IFileSystem& files);

    /// "mitosa" under $XDG_DATA_HOME when that is an absolute path, otherwise under ~/.local/share.
    static Path DefaultRoot();

    const Path& Root() const { return _root; }

    /// `name` inside the folder (it may name a subfolder with "/"), or nothing when it is empty, absolute, holds a
    /// ".." part or a zero byte, or names the folder itself.
    std::optional<Path> Resolve(std::string_view name) const;

private:
    Path _root;
};

}  // namespace Mitosa
