// The player skins and emoticons as the designers configure them: pictures, colours and fallbacks.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/random.h"
#include "engine/render/sprite.h"
#include "engine/scene/settings_asset.h"
#include "foundation/collections/serialized_dictionary.h"
#include "model/skins/skin_data.h"

namespace Mitosa::Model {

/// One player skin: an asset under "Config/PlayerSkins". `_sprites` names its world sprites, one per material id,
/// separated by spaces.
class PlayerSkinItem : public SettingsAsset {
public:
    std::string Name;

    PlayerSkinEnum Skin() const { return _skin; }
    const SpriteName& UISprite() const { return _uiSprite; }
    const std::string& Localization() const { return _localization; }
    std::vector<SpriteName> WorldSprites() const;
    Color ItemColor() const { return _color; }
    /// "@Skin_" and the item's name.
    std::string LocalizationKey() const;

    /// The sprite of that material; the first sprite for an id out of range; none without sprites.
    SpriteName WorldSprite(int materialId) const;
    /// For `Default` one of its eleven colours at random on every call; otherwise the item's colour in bytes,
    /// each channel clamped and rounded half to even.
    Color32 GetWorldColor(Random& random) const;
    /// Uniform over the world sprites; 0 without sprites.
    int GetRandomMaterialId(Random& random) const;
    SpriteName GetRandomWorldSprite(Random& random) const;

    /// The colours the default skin is given, in their order.
    static const std::vector<Color32>& DefaultColors();

    /// The shop picture's side, in pixels.
    static constexpr float kUISpriteSide = 128.0f;
    /// Whether `sprite` can be a skin's shop picture; when not, `message` says why.
    static bool ValidateUISprite(const Sprite* sprite, std::string& message);

    void Set(PlayerSkinEnum skin, std::string sprites, Color color = Color::White()) {
        _skin = skin;
        _sprites = std::move(sprites);
        _color = color;
    }

private:
    PlayerSkinEnum _skin = PlayerSkinEnum::Default;
    SpriteName _uiSprite;
    std::string _localization;
    std::string _sprites;
    Color _color = Color::White();

    REFLECT_CLASS(PlayerSkinItem, (SettingsAsset), (Name), (), (_skin, _uiSprite, _localization, _sprites, _color))
};

/// One emoticon: an asset under "Config/MassSkins".
class MassSkinItem : public SettingsAsset {
public:
    MassSkinEnum Skin() const { return _skin; }
    const SpriteName& UISprite() const { return _uiSprite; }
    const SpriteName& WorldSprite() const { return _worldSprite; }

    void Set(MassSkinEnum skin, SpriteName worldSprite) {
        _skin = skin;
        _worldSprite = std::move(worldSprite);
    }

private:
    MassSkinEnum _skin = MassSkinEnum::Default;
    SpriteName _uiSprite;
    SpriteName _worldSprite;

    REFLECT_CLASS(MassSkinItem, (SettingsAsset), (), (), (_skin, _uiSprite, _worldSprite))
};

/// The skins and emoticons, looked up with a fallback to `Default`. The items are not owned: the engine's
/// settings assets own them. Each list is expected to hold `Default`; when even that is missing a lookup gives
/// nothing and logs an error.
class SkinsDatabase {
public:
    Tools::EngineSerializedDictionary<PlayerSkinEnum, const PlayerSkinItem*> PlayerSkins;

    const std::vector<const MassSkinItem*>& MassSkins() const { return _massSkins; }
    void SetMassSkins(std::vector<const MassSkinItem*> items);

    /// The skin's item, else the `Default` item; null only when `Default` is missing too.
    const PlayerSkinItem* GetPlayerSkinOrDefault(PlayerSkinEnum skin) const;
    /// The emoticon's world sprite, else `Default`'s; none when `Default` is missing too.
    SpriteName GetMassSprite(MassSkinEnum skin) const;

private:
    std::vector<const MassSkinItem*> _massSkins;
    /// Built on first use.
    mutable std::map<MassSkinEnum, SpriteName> _massSpritesCache;
};

}  // namespace Mitosa::Model
