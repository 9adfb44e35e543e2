/*
 * Splits a skin's space-separated sprite names, draws colours and sprites from them, and resolves
 * skins and emoticons with a fallback to `Default`. The world-sprite getters go through
 * WorldSprites(), which parses the string anew on each call, so an id from GetRandomMaterialId
 * indexes the same list that WorldSprite(int) reads. Emoticon sprites come instead from a map
 * filled on lookup and emptied when the list is replaced.
 */
#include "model/config/skins_database.h"

#include <cmath>
#include <sstream>

#include "engine/base/enum.h"
#include "engine/base/log.h"
#include "engine/base/math.h"

namespace Mitosa::Model {

std::vector<SpriteName> PlayerSkinItem::WorldSprites() const {
    std::vector<SpriteName> sprites;
    std::istringstream words(_sprites);
    for (SpriteName sprite; words >> sprite;) sprites.push_back(sprite);
    return sprites;
}

std::string PlayerSkinItem::LocalizationKey() const {
    return "@Skin_" + Name;
}

SpriteName PlayerSkinItem::WorldSprite(int materialId) const {
    const std::vector<SpriteName> sprites = WorldSprites();
    if (sprites.empty()) return {};
    // With three sprites, ids 0 to 2 pick their own, while -1 and 3 both give the first.
    return materialId >= 0 && static_cast<std::size_t>(materialId) < sprites.size() ? sprites[materialId]
                                                                                    : sprites.front();
}

const std::vector<Color32>& PlayerSkinItem::DefaultColors() {
    static const std::vector<Color32> colors{
        {255, 115, 115, 255}, {255, 194, 115, 255}, {250, 255, 115, 255}, {161, 255, 115, 255},
        {115, 255, 164, 255}, {115, 255, 240, 255}, {115, 194, 255, 255}, {115, 128, 255, 255},
        {174, 115, 255, 255}, {250, 115, 255, 255}, {255, 115, 168, 255},
    };
    return colors;
}

bool PlayerSkinItem::ValidateUISprite(const Sprite* sprite, std::string& message) {
    if (sprite == nullptr) {
        message = "UISprite must be set";
        return false;
    }
    if (sprite->Size.y != kUISpriteSide) {
        message = "UISprite size must be 128x128";
        return false;
    }
    return true;
}

Color32 PlayerSkinItem::GetWorldColor(Random& random) const {
    // The colour list is a non-empty constant, so the picked pointer needs no null check here,
    // unlike in GetRandomWorldSprite.
    if (_skin == PlayerSkinEnum::Default) return *random.Pick(DefaultColors());
    const auto byte = [](float channel) {
        // Clamping first keeps the product within 0..255, so the cast cannot wrap: 1.7 gives 255,
        // and 0.5 gives 127.5, which rounds to 128.
        return static_cast<std::uint8_t>(RoundToInt(static_cast<double>(Clamp01(channel)) * 255.0));
    };
    return {byte(_color.R), byte(_color.G), byte(_color.B), byte(_color.A)};
}

int PlayerSkinItem::GetRandomMaterialId(Random& random) const {
    return random.Range(0, static_cast<int>(WorldSprites().size()));
}

SpriteName PlayerSkinItem::GetRandomWorldSprite(Random& random) const {
    const std::vector<SpriteName> sprites = WorldSprites();
    const SpriteName* picked = random.Pick(sprites);
    return picked ? *picked : SpriteName();
}

void SkinsDatabase::SetMassSkins(std::vector<const MassSkinItem*> items) {
    _massSkins = std::move(items);
    // GetMassSprite refills the map only when it is empty; without this it would go on answering
    // from the previous items.
    _massSpritesCache.clear();
}

const PlayerSkinItem* SkinsDatabase::GetPlayerSkinOrDefault(PlayerSkinEnum skin) const {
    if (const auto* item = PlayerSkins.TryGetValue(skin)) return *item;
    if (const auto* fallback = PlayerSkins.TryGetValue(PlayerSkinEnum::Default)) return *fallback;
    Log::Error("The skins hold neither {} nor Default", EnumName(skin));
    return nullptr;
}

SpriteName SkinsDatabase::GetMassSprite(MassSkinEnum skin) const {
    if (_massSpritesCache.empty()) {
        for (const MassSkinItem* item : _massSkins) {
            // Null items are skipped, and emplace keeps the first item when two share a skin.
            if (item) _massSpritesCache.emplace(item->Skin(), item->WorldSprite());
        }
    }
    if (const auto found = _massSpritesCache.find(skin); found != _massSpritesCache.end()) return found->second;
    if (const auto found = _massSpritesCache.find(MassSkinEnum::Default); found != _massSpritesCache.end()) {
        return found->second;
    }
    Log::Error("The emoticons hold neither {} nor Default", EnumName(skin));
    return {};
}

}  // namespace Mitosa::Model
