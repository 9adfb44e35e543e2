// The face of the sandbox's test video: while a rewarded video plays, it says that this is a test video, counts its
// seconds down and offers to skip it.
#pragma once

#include "binding/command_property.h"
#include "binding/properties.h"
#include "ui/manager/ui_base_controller.h"

namespace Mitosa::UI {

class UITestVideoModel final : public UIBaseCanvasModel {
public:
    Binding::BoolProperty IsShowing;
    /// The seconds left, rounded up.
    Binding::StringProperty SecondsText{""};
    Binding::CommandProperty<> Skip;

    UILayerEnum Layer() const override { return UILayerEnum::Topmost; }

    REFLECT_TARGET(UITestVideoModel, (UIBaseCanvasModel), (IsShowing, SecondsText, Skip), (), ())
};

/// Open for the whole run and showing nothing while no video plays. It follows the platform's video service each
/// frame; a platform whose videos have a face of their own never shows one here.
class UITestVideoController final : public UIBaseController<UITestVideoModel> {
public:
    static constexpr const char* kSecondsKey = "Shop/text_test_video_left";

    void OnUpdate() override;

protected:
    void OnModelSet() override;

private:
    /// The whole seconds shown, or -1 while nothing plays.
    int _shownSeconds = -1;

    REFLECT_INJECTABLE(UITestVideoController, (UIBaseController<UITestVideoModel>), (), (), ())
};

}  // namespace Mitosa::UI
