/*
 * Keeps a render texture's size within bounds and its entry in the render world, through which
 * Find turns an id back into the texture.
 */
#include "engine/render/render_texture.h"

#include <algorithm>

#include "engine/base/services.h"
#include "engine/render/render_world.h"

namespace Mitosa {

RenderTexture::RenderTexture(int width, int height, RenderTextureFormat format) : _format(format) {
    // Sized before it is added, so the render world never lists it with unclamped sides.
    Resize(width, height);
    _id = RenderWorld::Current().Add(*this);
}

RenderTexture::~RenderTexture() {
    if (RenderWorld* world = Services::Find<RenderWorld>()) world->Remove(*this);
}

const RenderTexture* RenderTexture::Find(RenderTextureId id) {
    const RenderWorld* world = Services::Find<RenderWorld>();
    // Id 0 is what a texture holds before it is listed, so it finds nothing.
    return world && id != 0 ? world->FindTarget(id) : nullptr;
}

void RenderTexture::Resize(int width, int height) {
    _width = std::clamp(width, 1, kMaxSide);
    _height = std::clamp(height, 1, kMaxSide);
}

}  // namespace Mitosa
