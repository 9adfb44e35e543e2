// The overlay that blocks input, with an optional text, while something is under way.
#pragma once

#include "binding/properties.h"
#include "model/room/screen_block_model.h"
#include "ui/manager/ui_base_controller.h"

namespace Mitosa::UI {

class UIScreenBlockModel final : public UIBaseCanvasModel {
public:
    Binding::StringProperty Text{""};
    Binding::BoolProperty IsBlocked;

    UILayerEnum Layer() const override { return UILayerEnum::Topmost; }

    REFLECT_TARGET(UIScreenBlockModel, (UIBaseCanvasModel), (Text, IsBlocked), (), ())
};

/// Open for the whole run and showing nothing while nothing is blocked. Each request replaces the one before: a
/// positive time blocks for that many seconds of real time, anything else lifts the block at once.
class UIScreenBlockController final : public UIBaseController<UIScreenBlockModel> {
public:
    void OnUpdate() override;

protected:
    void OnModelSet() override;

private:
    Injected<Model::ScreenBlockModel> _block;
    float _timeLeft = -1;

    REFLECT_INJECTABLE(UIScreenBlockController, (UIBaseController<UIScreenBlockModel>), (), (), (_block))
};

}  // namespace Mitosa::UI
