/*
 * Turns resource paths into files under the root and reads them, at once or on the thread pool.
 * `Locate` is the gate for the paths callers pass in, and a rejected path or unreadable file comes
 * back as a `NotFound` result. `List` goes the other way, from files to resource paths.
 */
#include "engine/scene/resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/base/services.h"
#include "engine/base/thread_pool.h"

namespace Mitosa {
namespace {

LoadedText ReadFile(std::filesystem::path file) {
    LoadedText loaded;
    loaded.File = std::move(file);
    // The status stays `NotFound` on the early returns, but `File` is already set, so a caller can
    // report which file was tried. An empty file still counts as loaded.
    std::error_code error;
    if (!std::filesystem::is_regular_file(loaded.File, error)) return loaded;
    std::ifstream stream(loaded.File, std::ios::binary);
    if (!stream) return loaded;
    std::ostringstream text;
    text << stream.rdbuf();
    loaded.Text = std::move(text).str();
    loaded.Status = ResourceStatus::Loaded;
    return loaded;
}

// Takes the path by value because the coroutine can outlive the call that started it.
Task<LoadedText> ReadOnPool(std::optional<std::filesystem::path> file) {
    if (!file) co_return LoadedText{};
    co_return co_await RunOnThreadPool([file = *file] { return ReadFile(file); });
}

}  // namespace

Resources::Resources() : _root(BesideExecutable()) {}

Resources& Resources::Current() {
    return Services::Get<Resources>();
}

std::filesystem::path Resources::BesideExecutable() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = error ? std::filesystem::current_path() : executable.parent_path();
    // With the executable at /opt/game/bin/app, `folder` is /opt/game/bin and the result is
    // /opt/game/share/mitosa/assets.
    return folder.parent_path() / "share" / "mitosa" / "assets";
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path, std::string_view extension) const {
    const std::filesystem::path relative(path);
    if (path.empty() || relative.is_absolute() || path.find('\\') != std::string_view::npos) return std::nullopt;
    // Refuses dot parts even where the path would end up inside the root, as in "a/../b". Whether
    // the file exists is not checked.
    for (const auto& part : relative) {
        if (part == ".." || part == ".") return std::nullopt;
    }
    std::filesystem::path file = _root / relative;
    // Appends with no separator: "Settings/Game" and ".json" give "Settings/Game.json", so the
    // extension must bring its own dot.
    file += extension;
    return file;
}

LoadedText Resources::ReadText(std::string_view path, std::string_view extension) const {
    const auto file = Locate(path, extension);
    return file ? ReadFile(*file) : LoadedText{};
}

Task<LoadedText> Resources::LoadTextAsync(std::string path, std::string extension) const {
    // The path is resolved before the read starts, so a later `SetRoot` does not affect it.
    return ReadOnPool(Locate(path, extension));
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> found;
    // `Locate` refuses an empty path, so the root itself is chosen here.
    const auto located = folder.empty() ? std::optional(_root) : Locate(folder, "");
    std::error_code error;
    if (!located || !std::filesystem::is_directory(*located, error)) return found;
    for (auto it = std::filesystem::recursive_directory_iterator(*located, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != extension) continue;
        std::filesystem::path relative = std::filesystem::relative(it->path(), _root, error);
        relative.replace_extension();
        found.push_back(relative.generic_string());
    }
    // Directory iteration has no set order; sorting makes the result repeatable.
    std::ranges::sort(found);
    return found;
}

}  // namespace Mitosa
