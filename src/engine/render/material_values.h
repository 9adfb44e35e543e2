// Named shader parameters as a material or a property block holds them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace Mitosa {

/// A render texture by number: 0 is none. It reads as absent once its texture is destroyed.
using RenderTextureId = std::uint32_t;

/// What a texture parameter reads: a picture of the atlas (by its place there) or a render texture.
struct MaterialTexture {
    /// Where the picture lies on the atlas, as `Sprite::Uv`; used when `Target` is 0.
    Rect Uv{0.0f, 0.0f, 1.0f, 1.0f};
    RenderTextureId Target = 0;

    bool operator==(const MaterialTexture&) const = default;
};

/// One engine's numbering of parameter names. The names that the built-in shaders read have fixed numbers; any
/// other name gets the next free one the first time it is asked for.
class MaterialPropertyNames {
public:
    enum Known : int { MainTex = 0, Color = 1, OutlineColor = 2, OutlineWidth = 3, Tiling = 4, Amount = 5 };

    MaterialPropertyNames();
    static MaterialPropertyNames& Current();

    int ToId(std::string_view name);
    /// Empty for a number never handed out.
    std::string_view Name(int id) const;

private:
    std::vector<std::string> _names;
};

/// Parameters by id, each of one kind: the last `Set` of an id decides its kind. Small: a handful of entries
/// searched in order, kept in the order first set.
class MaterialValues {
public:
    enum class Kind : std::uint8_t { Float, Int, Color, Vector, Texture };

    void SetFloat(int id, float value);
    void SetInt(int id, int value);
    void SetColor(int id, Color value);
    void SetVector(int id, Vector4 value);
    void SetTexture(int id, MaterialTexture value);

    bool Has(int id) const { return Find(id) != nullptr; }
    /// The value when it is set as that kind; an int reads as a float too.
    std::optional<float> Float(int id) const;
    std::optional<int> Int(int id) const;
    std::optional<Color> GetColor(int id) const;
    std::optional<MaterialTexture> Texture(int id) const;
    /// Any value but a texture as four numbers (a number fills the first).
    std::optional<Vector4> AsVector(int id) const;

    void Clear() { _entries.clear(); }
    bool Empty() const { return _entries.empty(); }

    bool operator==(const MaterialValues&) const = default;

private:
    struct Entry {
        int Id = 0;
        Kind Type = Kind::Float;
        Vector4 Number{0.0f};
        MaterialTexture Picture;

        bool operator==(const Entry&) const = default;
    };
    Entry& Slot(int id, Kind kind);
    const Entry* Find(int id) const;

    std::vector<Entry> _entries;
};

}  // namespace Mitosa
