#include "engine/render/rect_packer.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace Mitosa {

std::optional<std::vector<Vector2Int>> RectPacker::Pack(std::span<const Vector2Int> sizes, Vector2Int sheet,
                                                        int padding) {
    std::vector<stbrp_rect> rects(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (sizes[i].x < 0 || sizes[i].y < 0) return std::nullopt;
        rects[i].id = static_cast<int>(i);
        rects[i].w = sizes[i].x + padding;
        rects[i].h = sizes[i].y + padding;
    }
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(std::max(sheet.x, 1)));
    stbrp_context context;
    // The padding is kept on the low side as well, by packing into a sheet shrunk by it and shifting back.
    stbrp_init_target(&context, sheet.x - padding, sheet.y - padding, nodes.data(), static_cast<int>(nodes.size()));
    if (!rects.empty() && !stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())))
        return std::nullopt;

    std::vector<Vector2Int> places(sizes.size());
    for (const stbrp_rect& rect : rects)
        places[static_cast<std::size_t>(rect.id)] = {rect.x + padding, rect.y + padding};
    return places;
}

}  // namespace Mitosa
