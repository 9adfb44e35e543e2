/*
 * Carries out file operations with POSIX calls and std::filesystem, and turns their failures into
 * texts that name the action, the path and the system's reason. Writing goes through a file object
 * that owns one descriptor: opening creates it, each write continues where the last ended, and
 * closing or destroying it gives the descriptor back. Syncing the file covers its content, while a
 * new or changed name needs a sync of the folder that holds it. The shared instance is looked up
 * among the services and provided on first need.
 */
#include "engine/io/local_file_system.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engine/base/services.h"

namespace Mitosa {
namespace {

// Takes the errno value by copy, so it is read before the formatting here can overwrite it.
std::string Describe(std::string_view action, const Path& path, int error) {
    return fmt::format("Cannot {} {}: {}", action, path.string(), std::generic_category().message(error));
}

std::string Describe(std::string_view action, const Path& path, const std::error_code& error) {
    return fmt::format("Cannot {} {}: {}", action, path.string(), error.message());
}

/// Closes the descriptor it owns; a close that fails here has nothing left to report to.
class LocalFile final : public IWritableFile {
public:
    LocalFile(int descriptor, Path path) : _descriptor(descriptor), _path(std::move(path)) {}
    ~LocalFile() override {
        // A descriptor of -1 means that Close has already run; closing the old number again could
        // hit a file opened since.
        if (_descriptor >= 0) ::close(_descriptor);
    }
    LocalFile(const LocalFile&) = delete;
    LocalFile& operator=(const LocalFile&) = delete;

    IoStatus Write(std::string_view bytes) override {
        while (!bytes.empty()) {
            // One call may take only part of the bytes: of 10 bytes, a result of 4 leaves the last
            // 6 for the next round. Empty input succeeds without a call.
            const ssize_t written = ::write(_descriptor, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) return {Describe("write", _path, errno)};
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return {};
    }

    IoStatus Sync() override {
        if (::fsync(_descriptor) != 0) return {Describe("sync", _path, errno)};
        return {};
    }

    IoStatus Close() override {
        // Given up before the close and whatever its result, so a second Close succeeds and the
        // destructor does nothing.
        const int descriptor = std::exchange(_descriptor, -1);
        if (descriptor >= 0 && ::close(descriptor) != 0) return {Describe("close", _path, errno)};
        return {};
    }

private:
    int _descriptor;
    Path _path;
};

}  // namespace

IoStatus IFileSystem::WriteFile(const Path& path, std::string_view bytes) {
    auto file = OpenForWrite(path);
    if (!file) return {std::move(file.Error)};
    // On this early return the file object's destructor closes the descriptor, and the write's
    // error is the one reported.
    if (IoStatus written = file.Value->Write(bytes); !written) return written;
    // The close is checked too, since some file systems report a failed write only then. Nothing
    // is synced here.
    return file.Value->Close();
}

IFileSystem& CurrentFileSystem() {
    if (IFileSystem* provided = Services::Find<IFileSystem>()) return *provided;
    return Services::Provide<IFileSystem>(std::make_unique<LocalFileSystem>());
}

IoResult<std::string> LocalFileSystem::ReadFile(const Path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return IoResult<std::string>::Failure(Describe("open", path, errno));
    std::string content;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            // Saved first, because close may change errno.
            const int error = errno;
            ::close(descriptor);
            return IoResult<std::string>::Failure(Describe("read", path, error));
        }
        // Zero bytes marks the end of the file, so the size is never needed in advance.
        if (count == 0) break;
        content.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    return {std::move(content), {}};
}

IoResult<std::unique_ptr<IWritableFile>> LocalFileSystem::OpenForWrite(const Path& path) {
    // Applies only when the call creates the file; an existing one keeps its mode.
    constexpr mode_t kReadWriteByOwner = 0600;
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kReadWriteByOwner);
    if (descriptor < 0) return IoResult<std::unique_ptr<IWritableFile>>::Failure(Describe("open", path, errno));
    return {std::make_unique<LocalFile>(descriptor, path), {}};
}

bool LocalFileSystem::Exists(const Path& path) {
    std::error_code ignored;
    // An error also gives false, so false can mean that the path could not be examined.
    return std::filesystem::exists(path, ignored);
}

IoResult<std::vector<std::string>> LocalFileSystem::List(const Path& folder) {
    std::error_code error;
    std::vector<std::string> names;
    // The overload with an error code is used because ++ would throw. A failed step ends the loop,
    // so the error is looked at after it.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    if (error) return IoResult<std::vector<std::string>>::Failure(Describe("list", folder, error));
    // Directory order is unspecified; sorting makes the result repeatable.
    std::ranges::sort(names);
    return {std::move(names), {}};
}

IoStatus LocalFileSystem::MakeFolder(const Path& path) {
    std::error_code error;
    // Makes missing parents as well, and an existing folder is no error.
    std::filesystem::create_directories(path, error);
    if (error) return {Describe("make the folder", path, error)};
    return {};
}

IoStatus LocalFileSystem::Remove(const Path& path) {
    std::error_code error;
    // A path that does not exist counts as success; a folder that is not empty fails.
    std::filesystem::remove(path, error);
    if (error) return {Describe("remove", path, error)};
    return {};
}

IoStatus LocalFileSystem::Rename(const Path& from, const Path& to) {
    // Replaces an existing target file in one step, but fails across file systems.
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        return {fmt::format("Cannot move {} to {}: {}", from.string(), to.string(),
                            std::generic_category().message(errno))};
    }
    return {};
}

IoStatus LocalFileSystem::SyncFolder(const Path& folder) {
    // A read-only descriptor is enough for fsync, and O_DIRECTORY refuses anything but a folder.
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return {Describe("open the folder", folder, errno)};
    const int result = ::fsync(descriptor);
    const int error = errno;
    ::close(descriptor);
    if (result != 0) return {Describe("sync the folder", folder, error)};
    return {};
}

}  // namespace Mitosa
