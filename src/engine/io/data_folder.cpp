/*
 * Chooses and creates the folder for saved data, then maps names to paths inside it. The check in
 * `Resolve` is purely on the text of the name: it doesn't touch the disk, so symbolic links are
 * not followed or examined.
 */
#include "engine/io/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/base/log.h"

namespace Mitosa {
namespace {

constexpr std::string_view kFolderName = "mitosa";

Path HomeFolder() {
    // An unset or empty HOME falls through to the user database, then to the temporary folder.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    return std::filesystem::temp_directory_path();
}

}  // namespace

DataFolder::DataFolder() : DataFolder(DefaultRoot(), CurrentFileSystem()) {}

DataFolder::DataFolder(Path root, IFileSystem& files) : _root(std::move(root)) {
    if (IoStatus made = files.MakeFolder(_root); !made) Log::Error("No data folder: {}", made.Error);
}

Path DataFolder::DefaultRoot() {
    // The standard says to ignore a relative value.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome == '/') {
        return Path(dataHome) / kFolderName;
    }
    return HomeFolder() / ".local" / "share" / kFolderName;
}

std::optional<Path> DataFolder::Resolve(std::string_view name) const {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return std::nullopt;
    const Path relative(name);
    bool namesSomething = false;
    for (const Path& part : relative) {
        // Compared part by part, so "a..b" is accepted, while "a/../b" is refused even though it
        // would stay inside.
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") namesSomething = true;
    }
    // Catches names such as "." and "./", which would resolve to the root itself.
    if (!namesSomething) return std::nullopt;
    // Normalising turns "a/./b" into "a/b".
    return _root / relative.lexically_normal();
}

}  // namespace Mitosa
