/*
 * Settles both colours at construction, so that a view can apply `TextureColor` to any skin
 * without asking which one it is; `RealColor` keeps the colour passed in.
 */
#include "model/skins/skin_data.h"

#include <utility>

namespace Mitosa::Model {

PlayerSkinData::PlayerSkinData(PlayerSkinEnum skin, int materialId, Color color, SpriteName texture)
    : _skin(skin),
      _materialId(materialId),
      _realColor(color),
      _textureColor(skin == PlayerSkinEnum::Default ? color : Color::White()),
      _texture(std::move(texture)) {}

MassSkinData::MassSkinData(MassSkinEnum skin, Color color, SpriteName texture)
    : _skin(skin),
      _realColor(color),
      _textureColor(skin == MassSkinEnum::Default ? color : Color::White()),
      _texture(std::move(texture)) {}

}  // namespace Mitosa::Model
