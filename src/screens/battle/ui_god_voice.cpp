/*
 * Queues incoming texts and shows them one by one, driven by `_timer` in `OnUpdate`. Events only
 * add to `_messagesQueue`; the frame update alone takes from it.
 */
#include "screens/battle/ui_god_voice.h"

#include <algorithm>

#include "engine/base/frame_time.h"
#include "engine/base/math.h"

namespace Mitosa::UI {

void UIGodVoiceController::OnModelSet() {
    _events->GodVoice.Subscribe([this](const std::string& message) { ScheduleGodVoice(message); }).AddTo(Disposables);
}

void UIGodVoiceController::ScheduleGodVoice(const std::string& message) {
    if (std::find(_messagesQueue.begin(), _messagesQueue.end(), message) != _messagesQueue.end()) return;
    if (Model->MessageVisible.Value() && Model->MessageText.Value() == message) return;
    _messagesQueue.push_back(message);
}

void UIGodVoiceController::OnUpdate() {
    if (_timer <= 0.0f && _messagesQueue.empty()) return;
    if (_timer > 0.0f) {
        const auto step = static_cast<float>(FrameTime::Current().UnscaledDeltaTime);
        // The time left shrinks by 0.05 s at most: a frame of 0.2 s takes a toast from 2.0 to
        // 1.95, not 1.8.
        _timer -= Clamp(step, 0.0f, kMaxFrameStep);
        // At exactly 0 too: a frame step that divides the time evenly lands there, and the toast must still go.
        if (_timer <= 0.0f) Model->MessageVisible.SetValue(false);
    }
    // A toast that ended just above falls through to here, so its successor needs no extra frame.
    if (_timer > 0.0f || _messagesQueue.empty()) return;
    Model->MessageVisible.SetValue(true);
    Model->MessageText.SetValue(_messagesQueue.front());
    _timer = kShowSeconds;
    _messagesQueue.pop_front();
}

}  // namespace Mitosa::UI
