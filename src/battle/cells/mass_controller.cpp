/*
 * Dresses the mass view's sprite in the colour and texture of its record's skin, and reports its
 * end once.
 */
#include "battle/cells/mass_controller.h"

namespace Mitosa::Battle {

void MassController::Init(std::shared_ptr<Model::CellRecord> record, const CellSettings& settings) {
    BaseManualController::Init(std::move(record), settings);
    SpriteRenderer* sprite = _spriteRenderer.Get();
    const Model::ISkinData* skin = Record()->Skin();
    if (!sprite || !skin) return;
    sprite->Tint = skin->TextureColor();
    if (const Sprite* current = sprite->GetSprite(); !current || current->Name != skin->Texture()) {
        sprite->SetSprite(skin->Texture());
    }
}

bool MassController::IsVisible() const {
    const SpriteRenderer* sprite = _spriteRenderer.Get();
    return sprite && sprite->IsVisible();
}

void MassController::InvokeDestroyCallback() {
    // The member is emptied before the call, so a callback that leads back here finds nothing to
    // run, and one it registers survives.
    if (auto callback = std::move(OnDestroyed)) {
        OnDestroyed = nullptr;
        callback(*this);
    }
}

}  // namespace Mitosa::Battle
