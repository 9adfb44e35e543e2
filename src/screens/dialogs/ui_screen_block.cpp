/*
 * Turns each request from the block feed into the overlay's visible state and text, then counts
 * its time down frame by frame until the overlay hides.
 */
#include "screens/dialogs/ui_screen_block.h"

#include <string>
#include <utility>

#include "engine/base/frame_time.h"

namespace Mitosa::UI {

void UIScreenBlockController::OnModelSet() {
    _block->Feed
        .Subscribe([this](const std::pair<float, std::string>& request) {
            Model->IsBlocked.SetValue(request.first > 0);
            Model->Text.SetValue(request.second);
            _timeLeft = request.first;
        })
        .AddTo(Disposables);
}

void UIScreenBlockController::OnUpdate() {
    if (!Model->IsBlocked.Value()) return;
    // Unscaled time keeps the countdown running while the game's time scale is zero.
    _timeLeft -= static_cast<float>(FrameTime::Current().UnscaledDeltaTime);
    if (_timeLeft <= 0) Model->IsBlocked.SetValue(false);
}

}  // namespace Mitosa::UI
