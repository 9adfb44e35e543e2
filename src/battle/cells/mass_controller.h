// The view of ejected mass, tinted and textured by its emoticon.
#pragma once

#include <functional>

#include "battle/cells/base_manual_controller.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/handle.h"

namespace Mitosa::Battle {

/// Not final: the scene reads a component's hooks through a class derived from it.
class MassController : public BaseManualController {
public:
    /// The board's destroy callback; runs at most once per registration.
    std::function<void(MassController&)> OnDestroyed;

    MassController() = default;
    MassController(const MassController& other) : BaseManualController(other), _spriteRenderer(other._spriteRenderer) {}

    void Init(std::shared_ptr<Model::CellRecord> record, const CellSettings& settings) override;
    /// The sprite renderer is seen by a camera.
    bool IsVisible() const override;
    SpriteRenderer* GetSpriteRenderer() const { return _spriteRenderer.Get(); }

protected:
    void InvokeDestroyCallback() override;

    REFLECT_CLASS(MassController, (BaseManualController), (), (), (_spriteRenderer))

private:
    Handle<SpriteRenderer> _spriteRenderer;
};

}  // namespace Mitosa::Battle
