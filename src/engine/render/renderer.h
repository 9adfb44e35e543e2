// The base of everything that puts triangles into the draw list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace Mitosa {

class Camera;
struct DrawList;

/// A component that draws its object. While active and enabled it is listed for drawing; each frame the render
/// world asks it for its bounds, culls it against every camera, and has it write its vertices in the order of
/// `SortingLayer`, `SortingOrder` and then depth (larger z is farther and drawn first). It draws with
/// `SharedMaterial` (the sprite shader when none) and its property block over that material's values; renderers
/// whose materials come out the same, neighbours in that order, share a draw call.
class Renderer : public Component {
public:
    int SortingLayer = 0;
    int SortingOrder = 0;
    /// Multiplies the picture; straight alpha.
    Color Tint = Color::White();
    /// Shared with every renderer that has it; a template names a material asset ("Materials/Glow").
    MaterialRef SharedMaterial;

    Renderer() = default;
    Renderer(const Renderer& other);

    /// Seen by a camera in the last frame drawn. False while disabled.
    bool IsVisible() const;
    /// Seen by `camera` as things stand now, without waiting for a frame.
    bool IsSeenBy(const Camera& camera) const;

    /// Its values over those of its material: the renderer takes a copy. An empty block removes them.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    /// Fills `block` with the values it was given last.
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    bool HasPropertyBlock() const { return !_block.Empty(); }

    /// The run it draws in.
    DrawMaterial DrawState() const { return ToDraw(SharedMaterial.get(), _block.Empty() ? nullptr : &_block); }
    /// `Tint` times the "_Color" of its block or material.
    Color DrawTint() const;
    /// A number or colour parameter of its block, else of its material.
    std::optional<float> MaterialFloat(int id) const;
    std::optional<Color> MaterialColor(int id) const;
    /// Where on its texture the picture that its block or material names as "_MainTex" lies: a place on the atlas,
    /// or all of a render texture. Nothing when neither names one.
    std::optional<Rect> MainPicture() const;

    /// Its extent in its object's own space; false when it draws nothing.
    virtual bool LocalBounds(Rect& bounds) const = 0;
    /// Writes its triangles, placed by `toWorld`.
    virtual void Emit(const glm::mat4& toWorld, DrawList& list) const = 0;

    /// The axis-aligned box around `local` once placed by `toWorld`.
    static Rect ToWorld(const Rect& local, const glm::mat4& toWorld);
    /// Whether two boxes overlap or touch: a shape that only reaches the edge of a view counts as seen.
    static bool Touches(const Rect& a, const Rect& b);

    REFLECT_CLASS(Renderer, (Component), (SortingLayer, SortingOrder, Tint, SharedMaterial), (), ())

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    std::size_t _listIndex = static_cast<std::size_t>(-1);
    std::int64_t _seenInFrame = -1;
    MaterialPropertyBlock _block;
};

}  // namespace Mitosa
