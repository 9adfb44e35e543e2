/*
 * Holds what renderers share: looking up material values, testing visibility and joining the
 * render world's list. Values come from the property block first and from the shared material
 * second. Visibility normally compares the frame mark left by `RenderWorld::Build` with the
 * world's frame count; without a window it tests the cameras directly. `OnEnable` and `OnDisable`
 * put the renderer on the world's list and take it off.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include <cmath>

#include "engine/base/services.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/render_world.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {

// The list index and the seen mark are left at their defaults: a copy that carried the index would
// look listed already, and `Enlist` would skip it.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      SortingLayer(other.SortingLayer),
      SortingOrder(other.SortingOrder),
      Tint(other.Tint),
      SharedMaterial(other.SharedMaterial),
      _block(other._block) {}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    _block = block;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
    block = _block;
}

std::optional<float> Renderer::MaterialFloat(int id) const {
    // Falls back for each parameter separately. A block value of 0 still counts as set and hides
    // the material's.
    std::optional<float> value = _block.Float(id);
    if (!value && SharedMaterial) value = SharedMaterial->Values().Float(id);
    return value;
}

std::optional<Color> Renderer::MaterialColor(int id) const {
    std::optional<Color> value = _block.GetColor(id);
    if (!value && SharedMaterial) value = SharedMaterial->Values().GetColor(id);
    return value;
}

Color Renderer::DrawTint() const {
    const std::optional<Color> color = MaterialColor(MaterialPropertyNames::Color);
    return color ? Tint * *color : Tint;
}

std::optional<Rect> Renderer::MainPicture() const {
    std::optional<MaterialTexture> picture = _block.Texture(MaterialPropertyNames::MainTex);
    if (!picture && SharedMaterial) picture = SharedMaterial->GetTexture(MaterialPropertyNames::MainTex);
    if (!picture) return std::nullopt;
    return picture->Uv;
}

bool Renderer::IsVisible() const {
    const RenderWorld* world = Services::Find<RenderWorld>();
    if (!world || !IsActiveAndEnabled()) return false;
    if (world->IsHeadless()) {
        return std::ranges::any_of(world->Cameras(), [this](const Camera* camera) { return IsSeenBy(*camera); });
    }
    // A renderer no camera has seen yet holds -1, which matches no frame.
    return _seenInFrame >= 0 && _seenInFrame == world->BuiltFrames();
}

bool Renderer::IsSeenBy(const Camera& camera) const {
    Rect local;
    const bool drawsSomewhere = camera.TargetTexture == 0 || RenderTexture::Find(camera.TargetTexture);
    // The same tests as in `RenderWorld::Build`, plus the active checks that its lists already
    // imply. `LocalBounds` comes last and fills `local` for the step below.
    if (!IsActiveAndEnabled() || !camera.IsActiveAndEnabled() || !drawsSomewhere || !camera.Shows(Owner().Layer()) ||
        !LocalBounds(local)) {
        return false;
    }
    const Rect bounds = ToWorld(local, Owner().LocalToWorld());
    return Touches(bounds, camera.ViewRect());
}

bool Renderer::Touches(const Rect& a, const Rect& b) {
    return a.X <= b.X + b.Width && b.X <= a.X + a.Width && a.Y <= b.Y + b.Height && b.Y <= a.Y + a.Height;
}

Rect Renderer::ToWorld(const Rect& local, const glm::mat4& toWorld) {
    // The centre goes where the placement puts it; the half size spreads by how much each axis leans on x and y.
    const Vector2 halfSize(local.Width * 0.5f, local.Height * 0.5f);
    const Vector2 centre = PlaceOnPlane(toWorld, {local.X + halfSize.x, local.Y + halfSize.y});
    // Absolute values keep a rotation or mirroring from shrinking the box. A 2 by 1 rectangle
    // turned 90 degrees has half size (1, 0.5) and reach (0.5, 1), which gives a box 1 wide and 2
    // high.
    const Vector2 reach(std::abs(toWorld[0].x) * halfSize.x + std::abs(toWorld[1].x) * halfSize.y,
                        std::abs(toWorld[0].y) * halfSize.x + std::abs(toWorld[1].y) * halfSize.y);
    return Rect::FromMinMax(centre - reach, centre + reach);
}

void Renderer::OnEnable() {
    RenderWorld::Current().Add(*this);
}

void Renderer::OnDisable() {
    // Uses `Find` rather than `Current` because the world may be gone before its renderers.
    if (RenderWorld* world = Services::Find<RenderWorld>()) world->Remove(*this);
}

}  // namespace Mitosa
