/*
 * Maps between world units and target pixels for an orthographic view. Two rectangles carry the
 * work: the viewport scaled by the target's size, and the world area, whose width follows from the
 * first one's aspect. They are worked out anew on every call, so the conversions and the
 * projection follow a resize or a moved owner at once. Enabling lists the camera with the render
 * world, and disabling takes it off.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/services.h"
#include "engine/render/render_texture.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {

// `_listIndex` is left at its default, since the original's place in the list is not the copy's.
Camera::Camera(const Camera& other)
    : Component(other),
      OrthographicSize(other.OrthographicSize),
      Depth(other.Depth),
      CullingMask(other.CullingMask),
      ClearsBackground(other.ClearsBackground),
      Background(other.Background),
      Viewport(other.Viewport),
      TargetTexture(other.TargetTexture) {}

Vector2 Camera::TargetSize() const {
    if (TargetTexture != 0) {
        const RenderTexture* texture = RenderTexture::Find(TargetTexture);
        // An id that finds no texture gives a zero size, not the screen's; `Aspect` then falls
        // back to 1 and `ScreenToWorld` to the view's centre.
        return texture ? Vector2(float(texture->Width()), float(texture->Height())) : Vector2(0.0f);
    }
    const Screen& screen = Screen::Current();
    return {float(screen.Width()), float(screen.Height())};
}

Rect Camera::PixelRect() const {
    const Vector2 size = TargetSize();
    const float width = size.x;
    const float height = size.y;
    return {Viewport.X * width, Viewport.Y * height, Viewport.Width * width, Viewport.Height * height};
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.Height > 0 ? pixels.Width / pixels.Height : 1.0f;
}

Rect Camera::ViewRect() const {
    const Vector3 position = Owner().WorldPosition();
    const float halfHeight = OrthographicSize;
    // With a size of 5 on 1600 by 800 pixels the aspect is 2, so the view is 20 by 10 units.
    return Rect::FromCenter({position.x, position.y}, {2.0f * halfHeight * Aspect(), 2.0f * halfHeight});
}

Vector2 Camera::WorldToScreen(Vector3 world) const {
    const Rect view = ViewRect();
    const Rect pixels = PixelRect();
    if (view.Width <= 0 || view.Height <= 0) return pixels.Center();
    return {pixels.X + (world.x - view.X) / view.Width * pixels.Width,
            pixels.Y + (world.y - view.Y) / view.Height * pixels.Height};
}

Vector2 Camera::ScreenToWorld(Vector2 screen) const {
    const Rect view = ViewRect();
    const Rect pixels = PixelRect();
    if (pixels.Width <= 0 || pixels.Height <= 0) return view.Center();
    return {view.X + (screen.x - pixels.X) / pixels.Width * view.Width,
            view.Y + (screen.y - pixels.Y) / pixels.Height * view.Height};
}

glm::mat4 Camera::ViewProjection() const {
    const Rect view = ViewRect();
    // The owner's z plays no part: world z from -1 to 1 is inside the clip range wherever the
    // camera stands.
    return glm::ortho(view.X, view.X + view.Width, view.Y, view.Y + view.Height, -1.0f, 1.0f);
}

void Camera::OnEnable() {
    RenderWorld::Current().Add(*this);
}

void Camera::OnDisable() {
    if (RenderWorld* world = Services::Find<RenderWorld>()) world->Remove(*this);
}

}  // namespace Mitosa
