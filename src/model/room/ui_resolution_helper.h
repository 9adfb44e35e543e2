// The screen's size and safe area, as the screens and the models see them.
#pragma once

#include "engine/base/math.h"
#include "engine/base/task.h"
#include "foundation/rx/reactive_command.h"
#include "foundation/rx/reactive_property.h"

namespace Mitosa::Model {

/// A change of the screen's resolution.
struct ResolutionSwitched {
    Vector2Int Size{0, 0};
    Vector2Int OldSize{0, 0};
};

/// One per engine. From `Initialize` on it reads the screen once a frame, before the frame's updates, and
/// publishes what changed: an equal value notifies nobody, and a new size is told after `ScreenSize` and
/// `SafeArea` hold it. A safe area that moves on its own is read again a frame later, so that a rotation that
/// settles over two frames is published once.
class UIResolutionHelper {
public:
    UIResolutionHelper() = default;
    UIResolutionHelper(const UIResolutionHelper&) = delete;
    UIResolutionHelper& operator=(const UIResolutionHelper&) = delete;

    static UIResolutionHelper& Current();

    Rx::ReactiveCommand<ResolutionSwitched>& OnScreenResolutionSwitched() { return _switched; }
    const Rx::IReadOnlyReactiveProperty<Rect>& SafeArea() const { return _safeArea; }
    const Rx::IReadOnlyReactiveProperty<Vector2Int>& ScreenSize() const { return _size; }

    /// Takes the screen as it is now and starts watching it; once.
    void Initialize();
    /// Publishes a size and a safe area as the watch does.
    void Feed(Vector2Int screenSize, Rect safeArea);

private:
    static Task<> ResolutionUpdate(UIResolutionHelper& helper);

    Rx::ReactiveCommand<ResolutionSwitched> _switched;
    Rx::ReactiveProperty<Rect> _safeArea;
    Rx::ReactiveProperty<Vector2Int> _size{Vector2Int{0, 0}};
    bool _watching = false;
};

}  // namespace Mitosa::Model
