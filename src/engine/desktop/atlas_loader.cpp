#include "engine/desktop/atlas_loader.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/desktop/svg_rasteriser.h"
#include "engine/render/sprite_source.h"
#include "engine/scene/resources.h"

namespace Mitosa {

std::optional<Atlas> LoadAtlas(std::string_view folder, float scale, std::string& error) {
    const Resources& resources = Resources::Current();
    const std::vector<std::string> paths = resources.List(folder, ".svg");
    if (paths.empty()) {
        error = fmt::format("no pictures in {}", (resources.Root() / folder).string());
        return std::nullopt;
    }

    std::vector<AtlasPicture> pictures;
    for (const std::string& path : paths) {
        const LoadedText file = resources.ReadText(path, ".svg");
        std::string problem;
        SpriteSource source;
        std::string name = path.substr(std::min(path.size(), folder.size() + 1));
        if (file.Status != ResourceStatus::Loaded) {
            problem = "cannot be read";
        } else if (ReadSpriteSource(std::move(name), file.Text, source, problem)) {
            const Vector2 size = source.Description.Size * scale;
            if (std::optional<Image> pixels = RasteriseSvg(source.Text, static_cast<int>(std::ceil(size.x)),
                                                           static_cast<int>(std::ceil(size.y)), problem)) {
                pictures.push_back({std::move(source.Description), std::move(*pixels)});
                continue;
            }
        }
        Log::Error("{}: {}", file.File.string(), problem);
    }
    return Atlas::Build(std::move(pictures), error);
}

}  // namespace Mitosa
