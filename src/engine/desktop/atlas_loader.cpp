#include "engine/desktop/atlas_loader.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/desktop/svg_rasteriser.h"
#include "engine/render/sprite_source.h"
#include "engine/scene/resources.h"

namespace Mitosa {

namespace {

/// No picture takes more of the sheet than this a side, however dense the screen: a cell drawn larger is magnified
/// smoothly, and the whole set stays on one sheet.
constexpr float kMaxPictureSide = 512.0f;

struct Source {
    std::string File;
    SpriteSource Sprite;
};

/// At most this many threads draw the pictures: the start waits on them, and they are each other's only work.
constexpr unsigned kMostDrawingThreads = 8;

/// Draws every picture, shared out over a few threads; what fails is logged in the order of the sources.
std::vector<AtlasPicture> Rasterise(const std::vector<Source>& sources, float scale) {
    struct Drawn {
        std::optional<Image> Pixels;
        std::string Problem;
    };
    std::vector<Drawn> drawn(sources.size());
    std::atomic<std::size_t> next = 0;
    const auto drawSome = [&] {
        for (std::size_t i = next++; i < sources.size(); i = next++) {
            Vector2 size = sources[i].Sprite.Description.Size * scale;
            const float side = std::max(size.x, size.y);
            if (side > kMaxPictureSide) size *= kMaxPictureSide / side;
            drawn[i].Pixels = RasteriseSvg(sources[i].Sprite.Text, static_cast<int>(std::ceil(size.x)),
                                           static_cast<int>(std::ceil(size.y)), drawn[i].Problem);
        }
    };
    const unsigned threads = std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, kMostDrawingThreads);
    {
        std::vector<std::jthread> helpers;
        for (unsigned i = 1; i < threads && i < sources.size(); ++i) helpers.emplace_back(drawSome);
        drawSome();
    }

    std::vector<AtlasPicture> pictures;
    pictures.reserve(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (drawn[i].Pixels) {
            pictures.push_back({sources[i].Sprite.Description, std::move(*drawn[i].Pixels)});
        } else {
            Log::Error("{}: {}", sources[i].File, drawn[i].Problem);
        }
    }
    return pictures;
}

}  // namespace

std::optional<Atlas> LoadAtlas(std::string_view folder, float scale, std::string& error) {
    return LoadAtlas(Resources::Current(), folder, scale, error);
}

std::optional<Atlas> LoadAtlas(const Resources& resources, std::string_view folder, float scale, std::string& error) {
    const std::vector<std::string> paths = resources.List(folder, ".svg");
    if (paths.empty()) {
        error = fmt::format("no pictures in {}", (resources.Root() / folder).string());
        return std::nullopt;
    }

    std::vector<Source> sources;
    // Room for all at once: growing would copy every text, since a sprite's move may throw as far as the library
    // knows.
    sources.reserve(paths.size());
    for (const std::string& path : paths) {
        const LoadedText file = resources.ReadText(path, ".svg");
        std::string problem;
        SpriteSource source;
        std::string name = path.substr(std::min(path.size(), folder.size() + 1));
        if (file.Status != ResourceStatus::Loaded) {
            problem = "cannot be read";
        } else if (ReadSpriteSource(std::move(name), file.Text, source, problem)) {
            sources.push_back({file.File.string(), std::move(source)});
            continue;
        }
        Log::Error("{}: {}", file.File.string(), problem);
    }
    // A dense screen may ask for more than one sheet holds: then every picture is drawn a little less dense.
    constexpr int kTries = 5;
    for (int attempt = 0;; ++attempt) {
        std::optional<Atlas> atlas = Atlas::Build(Rasterise(sources, scale), error);
        if (atlas || attempt + 1 == kTries || error.find("do not fit") == std::string::npos) {
            if (atlas && attempt > 0)
                Log::Warning("The pictures are drawn at {:.2f} times their size to fit one sheet", scale);
            return atlas;
        }
        scale *= 0.8f;
    }
}

}  // namespace Mitosa
