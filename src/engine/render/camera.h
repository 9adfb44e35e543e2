// An orthographic camera: what part of the world shows where on the screen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/material_values.h"
#include "engine/scene/component.h"

namespace Mitosa {

/// Looks along the z axis from its object's world position, upright. It shows `OrthographicSize` world units from
/// the centre to the top of its viewport, and as many across as the viewport's aspect allows. Screen points are
/// pixels from the lower left corner of the screen. Cameras draw by `Depth`, lowest first; each shows the
/// renderers whose object layer is in `CullingMask`. With a `TargetTexture` it draws into that texture instead of
/// the screen, before every camera of the screen, and its pixels are the texture's.
class Camera : public Component {
public:
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;

    float OrthographicSize = 5.0f;
    int Depth = 0;
    std::uint32_t CullingMask = kEverything;
    /// Cleared to before drawing; a camera drawn over another usually does not clear.
    bool ClearsBackground = true;
    Color Background = Color::Black();
    /// The part of the screen it draws to, 0..1 from the lower left.
    Rect Viewport{0.0f, 0.0f, 1.0f, 1.0f};
    /// 0 for the screen.
    RenderTextureId TargetTexture = 0;

    Camera() = default;
    Camera(const Camera& other);

    /// The size in pixels of what it draws into: its texture, or the screen.
    Vector2 TargetSize() const;
    /// The viewport in the pixels of what it draws into.
    Rect PixelRect() const;
    float Aspect() const;
    /// The world rectangle it shows.
    Rect ViewRect() const;
    Vector2 WorldToScreen(Vector3 world) const;
    Vector2 ScreenToWorld(Vector2 screen) const;
    glm::mat4 ViewProjection() const;
    bool Shows(int objectLayer) const {
        return objectLayer >= 0 && objectLayer < 32 && (CullingMask >> objectLayer) & 1u;
    }

    REFLECT_CLASS(Camera, (Component), (OrthographicSize, Depth, ClearsBackground, Background, Viewport), (), ())

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    std::size_t _listIndex = static_cast<std::size_t>(-1);
};

}  // namespace Mitosa
