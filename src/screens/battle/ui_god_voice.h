// The toast line: short texts from anywhere in the game, shown one after another over every other screen.
#pragma once

#include <deque>
#include <string>

#include "binding/properties.h"
#include "model/room/core_events.h"
#include "ui/manager/ui_base_controller.h"

namespace Mitosa::UI {

class UIGodVoiceModel final : public UIBaseCanvasModel {
public:
    Binding::BoolProperty MessageVisible{false};
    Binding::StringProperty MessageText{""};

    UILayerEnum Layer() const override { return UILayerEnum::Topmost; }

    REFLECT_TARGET(UIGodVoiceModel, (UIBaseCanvasModel), (MessageVisible, MessageText), (), ())
};

/// Each text stays for `kShowSeconds` of real time, counted in frames of at most `kMaxFrameStep`, so a slow frame
/// does not cut a toast short; the next waiting text follows in the frame in which one ends. A text equal to the
/// one on screen or to one already waiting is dropped. Open from launch to the end of the run.
class UIGodVoiceController final : public UIBaseController<UIGodVoiceModel> {
public:
    static constexpr float kShowSeconds = 2.0f;
    static constexpr float kMaxFrameStep = 0.05f;

    void ScheduleGodVoice(const std::string& message);
    void OnUpdate() override;

protected:
    void OnModelSet() override;

private:
    Injected<Model::CoreEvents> _events;
    std::deque<std::string> _messagesQueue;
    /// Seconds left of the toast on screen; at 0 or below none is.
    float _timer = -1.0f;

    REFLECT_INJECTABLE(UIGodVoiceController, (UIBaseController<UIGodVoiceModel>), (), (), (_events))
};

}  // namespace Mitosa::UI
