// The words the screen framework speaks: screen states, layers and the animation handshake.
#pragma once

#include <cstdint>

#include "binding/command_property.h"
#include "binding/property.h"
#include "core/gamestate/ui_manager.h"
#include "engine/base/color.h"
#include "engine/base/enum.h"

namespace Mitosa::UI {

using Core::IUIManager;
using Core::UIStateEnum;

/// The four layers under the UI root; each draws above the ones before it.
enum class UILayerEnum : std::int32_t { HUD = 0, Common = 1, Popups = 2, Topmost = 3 };
REFLECT_ENUM(UILayerEnum, HUD, Common, Popups, Topmost)

/// The handshake between a controller and its canvas's animation.
enum class UICanvasEventEnum : std::int32_t {
    RequestOpenAnimation = 0,
    OpenAnimationCompleted = 1,
    RequestCloseAnimation = 2,
    CloseAnimationCompleted = 3,
};
REFLECT_ENUM(UICanvasEventEnum, RequestOpenAnimation, OpenAnimationCompleted, RequestCloseAnimation,
             CloseAnimationCompleted)

/// A screen's state.
class UIStateProperty : public Binding::Base::Property<UIStateEnum> {
public:
    explicit UIStateProperty(UIStateEnum startValue) : Property(startValue) {}
};

class UICanvasEventCommand : public Binding::CommandProperty<UICanvasEventEnum> {};

/// A request to darken what lies behind a canvas; screens carry a callback for it that nothing raises.
struct UIShadowRequest {
    static constexpr Color DefaultColor{0.115f, 0.115f, 0.115f, 0.5f};
    static constexpr float DefaultDuration = 0.2f;
    static constexpr float DefaultDelay = 0.0f;

    class UICanvas* Canvas = nullptr;
    Mitosa::Color Color = DefaultColor;
    float Delay = DefaultDelay;
    float Duration = DefaultDuration;
};

}  // namespace Mitosa::UI
