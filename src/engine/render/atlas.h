// The one sheet that every sprite of a frame is drawn from.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/sprite.h"

namespace Mitosa {

/// A picture before packing: its description and its premultiplied pixels, which may be drawn at a density
/// above 1 (more pixels than `Description.Size`).
struct AtlasPicture {
    Sprite Description;
    Image Pixels;
};

/// Sprites packed onto one premultiplied sheet, found by name. A small opaque white patch named `kWhite` is always
/// there, for shapes that are only tinted.
class Atlas {
public:
    static constexpr std::string_view kWhite = "White";
    static constexpr int kMaxSide = 4096;

    /// An atlas with only the white patch.
    Atlas();

    /// Packs the pictures on the smallest power-of-two sheet that holds them, each with its edge repeated around it
    /// so that its mipmap levels take nothing from its neighbours down to the level where its shorter side is 16
    /// texels, or to level 4 for the largest; nothing, and why in `error`, when they do not fit in `maxSide` or two
    /// share a name.
    static std::optional<Atlas> Build(std::vector<AtlasPicture> pictures, std::string& error, int maxSide = kMaxSide);

    /// The sprite of that name, or null.
    const Sprite* Find(std::string_view name) const;
    const Sprite& White() const { return _sprites.front(); }
    const std::vector<Sprite>& Sprites() const { return _sprites; }
    /// Premultiplied, top row first.
    const Image& Sheet() const { return _sheet; }
    /// The sheet's mipmap levels below it, largest first (`BuildMipmaps` in `engine/render/mipmaps.h`); empty until
    /// `MakeMipmaps`, and then a backend may upload them instead of generating its own.
    const std::vector<Image>& Mipmaps() const { return _mipmaps; }
    /// Makes `Mipmaps` from the sheet, on a few threads: the sheet is large, and any thread may do it for an atlas
    /// that no other thread uses meanwhile.
    void MakeMipmaps();
    /// Frees the sheet's pixels and keeps its size and every sprite's place on it: a run that never draws needs
    /// no pixels, and they are most of its memory.
    void ReleasePixels();

private:
    struct Empty {};
    explicit Atlas(Empty) {}

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::vector<Sprite> _sprites;
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> _byName;
    Image _sheet;
    std::vector<Image> _mipmaps;
};

}  // namespace Mitosa
