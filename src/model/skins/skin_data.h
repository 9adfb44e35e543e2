// A cell's look as it travels from the spawn packet to its view: the tint and the picture.
#pragma once

#include <string>

#include "engine/base/color.h"
#include "protocol/ids/skins.h"

namespace Mitosa::Model {

using Net::MassSkinEnum;
using Net::PlayerSkinEnum;

/// The name of a sprite in the game's atlas; empty for none. The art is bound to these names when it is loaded.
using SpriteName = std::string;

/// What a cell view draws: `TextureColor` tints `Texture`; `RealColor` is always the owner's colour, for what
/// is drawn beside the cell. A plain cell is drawn in its owner's colour, a textured skin untinted.
class ISkinData {
public:
    virtual ~ISkinData() = default;
    virtual Color TextureColor() const = 0;
    virtual Color RealColor() const = 0;
    virtual const SpriteName& Texture() const = 0;
};

class PlayerSkinData final : public ISkinData {
public:
    /// The tint is white for every skin but `Default`, which is tinted in `color`.
    PlayerSkinData(PlayerSkinEnum skin, int materialId, Color color, SpriteName texture);

    PlayerSkinEnum Skin() const { return _skin; }
    int MaterialId() const { return _materialId; }
    Color TextureColor() const override { return _textureColor; }
    Color RealColor() const override { return _realColor; }
    const SpriteName& Texture() const override { return _texture; }

private:
    PlayerSkinEnum _skin;
    int _materialId;
    Color _realColor;
    Color _textureColor;
    SpriteName _texture;
};

class MassSkinData final : public ISkinData {
public:
    /// The tint is white for every emoticon but `Default`, which is tinted in `color`.
    MassSkinData(MassSkinEnum skin, Color color, SpriteName texture);

    MassSkinEnum Skin() const { return _skin; }
    Color TextureColor() const override { return _textureColor; }
    Color RealColor() const override { return _realColor; }
    const SpriteName& Texture() const override { return _texture; }

private:
    MassSkinEnum _skin;
    Color _realColor;
    Color _textureColor;
    SpriteName _texture;
};

}  // namespace Mitosa::Model
