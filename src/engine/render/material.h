// What a renderer draws with: a shader of the fixed set and its parameters.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/material_values.h"
#include "engine/render/shader_kind.h"

namespace Mitosa {

/// A shader and named parameters, shared by every renderer that uses it: a change reaches all of them. For a
/// change that should reach one image only, give it its own `Instantiate` copy; for per-renderer values that
/// keep renderers in one draw call, use a property block instead. Materials are plain data with several holders,
/// so they are held by `MaterialRef`.
class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Sprite, std::string name = {});

    /// The engine's number for a parameter name such as "_Color"; the same name always gives the same number.
    static int PropertyToId(std::string_view name);

    /// A copy of its shader and values, named as its instance, that changes apart from it.
    std::shared_ptr<Material> Instantiate() const;

    const std::string& Name() const { return _name; }
    ShaderKind Shader() const { return _shader; }
    void SetShader(ShaderKind shader) { _shader = shader; }

    void SetFloat(int id, float value) { _values.SetFloat(id, value); }
    void SetInt(int id, int value) { _values.SetInt(id, value); }
    void SetColor(int id, Color value) { _values.SetColor(id, value); }
    void SetVector(int id, Vector4 value) { _values.SetVector(id, value); }
    void SetTexture(int id, MaterialTexture value) { _values.SetTexture(id, value); }
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToId(name), value); }
    void SetInt(std::string_view name, int value) { SetInt(PropertyToId(name), value); }
    void SetColor(std::string_view name, Color value) { SetColor(PropertyToId(name), value); }

    bool HasProperty(int id) const { return _values.Has(id); }
    /// 0 (or white, or none) for a parameter it does not have.
    float GetFloat(int id) const { return _values.Float(id).value_or(0.0f); }
    int GetInt(int id) const { return _values.Int(id).value_or(0); }
    Color GetColor(int id) const { return _values.GetColor(id).value_or(Color::White()); }
    std::optional<MaterialTexture> GetTexture(int id) const { return _values.Texture(id); }
    const MaterialValues& Values() const { return _values; }

    /// The run it draws in, with `overrides` (a renderer's property block, or null) over its own values.
    DrawMaterial ToDraw(const MaterialValues* overrides) const;

private:
    std::string _name;
    ShaderKind _shader;
    MaterialValues _values;
};

using MaterialRef = std::shared_ptr<Material>;

/// Per-renderer values over its material's. A renderer takes a copy of the block, so one block may be filled
/// and handed to many renderers. Values that go into vertices (`_Color`, a `_MainTex` picture of the atlas, the
/// text outline) keep renderers that differ only in them in one draw call.
class MaterialPropertyBlock : public MaterialValues {
public:
    using MaterialValues::SetColor;
    using MaterialValues::SetFloat;
    using MaterialValues::SetTexture;
    void SetFloat(std::string_view name, float value) { SetFloat(Material::PropertyToId(name), value); }
    void SetColor(std::string_view name, Color value) { SetColor(Material::PropertyToId(name), value); }
    void SetTexture(std::string_view name, MaterialTexture value) { SetTexture(Material::PropertyToId(name), value); }
};

/// The run a renderer without material draws in: the sprite shader on the atlas.
inline constexpr DrawMaterial kDefaultDrawMaterial{};

/// `overrides` over `material`'s values; the default run for no material.
DrawMaterial ToDraw(const Material* material, const MaterialValues* overrides);

}  // namespace Mitosa
