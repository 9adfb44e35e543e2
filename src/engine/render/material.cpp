/*
 * Resolves a material into the DrawMaterial record that a draw uses. Values are stored by number,
 * which PropertyToId takes from the shared name table, and the shader's info says which number
 * feeds which slot. ToDraw reads the values anew at each call.
 */
#include "engine/render/material.h"

namespace Mitosa {

Material::Material(ShaderKind shader, std::string name) : _name(std::move(name)), _shader(shader) {}

int Material::PropertyToId(std::string_view name) {
    return MaterialPropertyNames::Current().ToId(name);
}

std::shared_ptr<Material> Material::Instantiate() const {
    auto copy = std::make_shared<Material>(*this);
    // Suffixes add up: "Glow" gives "Glow (Instance)", and a copy of that copy gets a second one.
    copy->_name = _name.empty() ? std::string("(Instance)") : _name + " (Instance)";
    return copy;
}

DrawMaterial Material::ToDraw(const MaterialValues* overrides) const {
    const ShaderInfo& shader = ShaderInfoOf(_shader);
    DrawMaterial draw;
    draw.Program = shader.Program;
    draw.Blend = shader.Blend;
    // Asks the overrides first and falls back to the material's own value when they hold none of
    // the asked kind.
    const auto read = [&](auto&& get) {
        if (overrides) {
            if (auto value = get(*overrides)) return value;
        }
        return get(_values);
    };
    const auto mainTexture =
        read([](const MaterialValues& values) { return values.Texture(MaterialPropertyNames::MainTex); });
    if (mainTexture) draw.Texture = mainTexture->Target;
    for (std::size_t i = 0; i < kMaxShaderParameters; ++i) {
        const int id = shader.Parameters[i];
        // The default goes in first, so a slot with a negative id or with no value set still holds
        // the shader's own vector.
        draw.Parameters[i] = shader.Defaults[i];
        if (id < 0) continue;
        if (const auto picture = read([id](const MaterialValues& values) { return values.Texture(id); })) {
            draw.Parameters[i] = {picture->Uv.X, picture->Uv.Y, picture->Uv.Width, picture->Uv.Height};
        } else if (const auto number = read([id](const MaterialValues& values) { return values.AsVector(id); })) {
            draw.Parameters[i] = *number;
        }
    }
    return draw;
}

DrawMaterial ToDraw(const Material* material, const MaterialValues* overrides) {
    return material ? material->ToDraw(overrides) : kDefaultDrawMaterial;
}

}  // namespace Mitosa
