// What every scene of the benchmark that runs the whole client needs: a data folder of its own and the client
// started on it, pointed at a scripted room.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/client.h"
#include "engine/io/local_file_system.h"

namespace Mitosa::Bench {

/// A folder of its own for the client's saved data, removed with the object. Its path is empty when the folder
/// could not be made.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// Within a running engine: the client's services on `data`, the language English, a 1280x720 screen, the sprite
/// sheet and the main camera, then the client itself, whose server list is `serverListBase`. Null, with `error`
/// set, when the sprite sheet cannot be read.
App::App* StartBenchClient(const std::filesystem::path& data, LocalFileSystem& files, std::string_view serverListBase,
                           std::string& error);

}  // namespace Mitosa::Bench
