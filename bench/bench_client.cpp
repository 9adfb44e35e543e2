/*
 * Gives a benchmark a throwaway data folder and a started client. StartBenchClient works in order:
 * services on the given folder, the screen size, the render types and sprite sheet, then the main
 * camera that the client is started with. A sheet that cannot be loaded ends the start early with
 * null.
 */
#include "bench_client.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "app/main_camera.h"
#include "engine/base/services.h"
#include "engine/desktop/atlas_loader.h"
#include "engine/io/data_folder.h"
#include "engine/io/preferences.h"
#include "engine/render/render_types.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "model/app/connection_settings.h"
#include "storage/system_info.h"

namespace Mitosa::Bench {

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mitosa-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in `pattern` itself, so the string names the folder only
    // after success; otherwise _path stays empty.
    if (::mkdtemp(pattern.data()) != nullptr) _path = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
}

App::App* StartBenchClient(const std::filesystem::path& data, LocalFileSystem& files, std::string_view serverListBase,
                           std::string& error) {
    Services::Provide(std::make_unique<DataFolder>(data, files));
    Services::Provide(std::make_unique<Preferences>(files, Services::Get<DataFolder>()));
    Storage::SystemInfo& system = Services::Provide(std::make_unique<Storage::SystemInfo>());
    system.Language = "en";
    Screen::Current().Report({1280, 720}, 1.0f);
    RegisterRenderTypes();
    std::optional<Atlas> atlas = LoadAtlas("Sprites", 1.0f, error);
    if (!atlas) return nullptr;
    RenderWorld::Current().SetAtlas(std::move(*atlas));
    Camera& camera = App::BuildMainCamera();
    Services::Get<Model::ConnectionSettings>().ServerListBase = std::string(serverListBase);
    return &App::StartClient(camera);
}

}  // namespace Mitosa::Bench
