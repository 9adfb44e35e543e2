/*
 * Describes each shader in one constant table, which is looked up by kind or by name.
 */
#include "engine/render/shader_kind.h"

namespace Mitosa {
namespace {

using Names = MaterialPropertyNames;

// Rows must stand in the order of `ShaderKind`, because `ShaderInfoOf` uses the kind as an index.
// A parameter of -1 is an unused slot; the defaults line up with the parameters, so `Tiling`
// starts as one repeat per unit from the world origin.
constexpr std::array kShaders{
    ShaderInfo{ShaderKind::Sprite, "Sprite", ShaderKind::Sprite, BlendMode::PremultipliedAlpha, {-1, -1, -1, -1}, {}},
    ShaderInfo{ShaderKind::Text, "Text", ShaderKind::Sprite, BlendMode::PremultipliedAlpha, {-1, -1, -1, -1}, {}},
    ShaderInfo{ShaderKind::Additive, "Additive", ShaderKind::Sprite, BlendMode::Additive, {-1, -1, -1, -1}, {}},
    ShaderInfo{ShaderKind::Grayscale,
               "Grayscale",
               ShaderKind::Grayscale,
               BlendMode::PremultipliedAlpha,
               {Names::Amount, -1, -1, -1},
               {Vector4(1, 0, 0, 0)}},
    ShaderInfo{ShaderKind::Tiled,
               "Tiled",
               ShaderKind::Tiled,
               BlendMode::PremultipliedAlpha,
               {Names::MainTex, Names::Tiling, -1, -1},
               {Vector4(0, 0, 1, 1), Vector4(1, 1, 0, 0)}},
};

}  // namespace

const ShaderInfo& ShaderInfoOf(ShaderKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    // A kind beyond the table gets the `Sprite` row.
    return index < kShaders.size() ? kShaders[index] : kShaders[0];
}

std::optional<ShaderKind> ShaderByName(std::string_view name) {
    for (const ShaderInfo& shader : kShaders) {
        if (shader.Name == name) return shader.Kind;
    }
    return std::nullopt;
}

}  // namespace Mitosa
