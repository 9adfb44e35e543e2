// The small fixed set of shaders that materials choose from, and what each reads.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/base/enum.h"
#include "engine/base/math.h"
#include "engine/render/material_values.h"

namespace Mitosa {

enum class ShaderKind : std::uint8_t {
    /// The picture times the tint, blended over what is there; glyph vertices read their distance field.
    Sprite,
    /// Distance-field text whose outline the material sets (`_OutlineWidth` in ems, `_OutlineColor`). These go
    /// into the vertices, so text of any such material shares the sprites' draw call.
    Text,
    /// The picture times the tint, added to what is there: glows and sparks.
    Additive,
    /// The picture times the tint, turned grey by `_Amount` (0 keeps its colour, 1 is fully grey).
    Grayscale,
    /// The picture `_MainTex` repeated across the world, `_Tiling` x and y times per world unit on each axis, times
    /// the tint: backgrounds of any size from one small tile. `_Tiling` z and w are the world point the pattern
    /// starts from, so that a quad that moves can carry its pattern along.
    Tiled,
};
REFLECT_ENUM(ShaderKind, Sprite, Text, Additive, Grayscale, Tiled)

enum class BlendMode : std::uint8_t { PremultipliedAlpha, Additive };

inline constexpr std::size_t kMaxShaderParameters = 4;

/// What the backend needs to know of a shader: the program it runs (shaders that only change vertices share the
/// sprite program), how it blends, and which material parameters it reads into its uniforms, in order, with the
/// value of each that is not set. A texture parameter fills its slot with the picture's place on the atlas.
struct ShaderInfo {
    ShaderKind Kind = ShaderKind::Sprite;
    std::string_view Name;
    ShaderKind Program = ShaderKind::Sprite;
    BlendMode Blend = BlendMode::PremultipliedAlpha;
    std::array<int, kMaxShaderParameters> Parameters{-1, -1, -1, -1};
    std::array<Vector4, kMaxShaderParameters> Defaults{};
};

const ShaderInfo& ShaderInfoOf(ShaderKind kind);
std::optional<ShaderKind> ShaderByName(std::string_view name);

/// A material as one run of the draw list uses it: plain values, compared whole, so that draws whose materials
/// end up the same share a draw call whichever material objects they came from.
struct DrawMaterial {
    ShaderKind Program = ShaderKind::Sprite;
    BlendMode Blend = BlendMode::PremultipliedAlpha;
    /// The render texture it reads; 0 for the atlas.
    RenderTextureId Texture = 0;
    std::array<Vector4, kMaxShaderParameters> Parameters{};

    bool operator==(const DrawMaterial&) const = default;
};

}  // namespace Mitosa
