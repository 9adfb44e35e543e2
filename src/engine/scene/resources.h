// Finding and reading the files of the assets folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/task.h"

namespace Mitosa {

enum class ResourceStatus : std::uint8_t { Loaded, NotFound };

struct LoadedText {
    ResourceStatus Status = ResourceStatus::NotFound;
    /// The file it was read from, or would have been.
    std::filesystem::path File;
    std::string Text;
};

/// One per engine. A resource path is relative to the assets folder, uses "/" and has no extension: "Settings/Game".
/// Paths that would leave the folder are not found. By default the folder is `share/mitosa/assets` beside the
/// executable's own folder, as the build tree and an installed game both lay it out.
class Resources {
public:
    Resources();
    static Resources& Current();
    static std::filesystem::path BesideExecutable();

    const std::filesystem::path& Root() const { return _root; }
    void SetRoot(std::filesystem::path root) { _root = std::move(root); }

    /// The file for `path`, or nothing when the path is not a plain relative one.
    std::optional<std::filesystem::path> Locate(std::string_view path, std::string_view extension) const;
    LoadedText ReadText(std::string_view path, std::string_view extension) const;
    /// Reads on the thread pool and resumes on the main thread.
    Task<LoadedText> LoadTextAsync(std::string path, std::string extension) const;
    /// The resource paths of the files with `extension` under `folder`, at any depth, sorted.
    std::vector<std::string> List(std::string_view folder, std::string_view extension) const;

private:
    std::filesystem::path _root;
};

}  // namespace Mitosa
