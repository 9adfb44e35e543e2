/*
 * Seeds the size and safe area once, then runs an endless coroutine that compares the screen with
 * these stored values and sends a new size through `Feed`, the one place that raises the
 * resolution event.
 */
#include "model/room/ui_resolution_helper.h"

#include "engine/base/services.h"
#include "engine/base/waits.h"
#include "engine/render/screen.h"

namespace Mitosa::Model {

UIResolutionHelper& UIResolutionHelper::Current() {
    return Services::Get<UIResolutionHelper>();
}

void UIResolutionHelper::Initialize() {
    if (_watching) return;
    _watching = true;
    const Screen& screen = Screen::Current();
    _safeArea.SetValue(screen.SafeArea());
    _size.SetValue(screen.Size());
    // The watch starts after the values are set; against the initial zero size its first pass
    // would report a switch.
    FireAndForget(ResolutionUpdate(*this));
}

void UIResolutionHelper::Feed(Vector2Int screenSize, Rect safeArea) {
    if (screenSize == _size.Value()) {
        _safeArea.SetValue(safeArea);
        return;
    }
    // Copied before the overwrite, since the event reports both sizes.
    const Vector2Int old = _size.Value();
    _size.SetValue(screenSize);
    _safeArea.SetValue(safeArea);
    _switched.Execute(ResolutionSwitched{screenSize, old});
}

Task<> UIResolutionHelper::ResolutionUpdate(UIResolutionHelper& helper) {
    for (;;) {
        co_await NextFrame(FrameStep::BeforeUpdate);
        const Rect safe = Screen::Current().SafeArea();
        if (safe != helper._safeArea.Value()) co_await NextFrame(FrameStep::BeforeUpdate);
        const Screen& screen = Screen::Current();
        if (screen.Size() == helper._size.Value()) {
            if (safe != helper._safeArea.Value()) helper._safeArea.SetValue(screen.SafeArea());
        } else {
            helper.Feed(screen.Size(), safe);
        }
    }
}

}  // namespace Mitosa::Model
