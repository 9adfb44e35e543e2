// The view of ejected mass, tinted and textured by its emoticon.
#pragma once

#include <functional>

#include "battle/cells/base_manual_controller.h"

namespace Mitosa::Battle {

class MassController : public BaseManualController {
public:
    /// The board's destroy callback; runs at most once per registration.
    std::function<void(MassController&)> OnDestroyed;

    void Init(std::shared_ptr<Model::CellRecord> record, const CellSettings& settings) override;
    /// The sprite renderer is seen by a camera.
    bool IsVisible() const override;

protected:
    void InvokeDestroyCallback() override;

    REFLECT_CLASS(MassController, (BaseManualController), (), (), ())
};

}  // namespace Mitosa::Battle
