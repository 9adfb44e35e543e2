// The screen's size and safe area, as the screens and the models see them.
#pragma once

#include "engine/base/math.h"
#include "foundation/rx/reactive_command.h"
#include "foundation/rx/reactive_property.h"

namespace Mitosa::Model {

/// A change of the screen's resolution.
struct ResolutionSwitched {
    Vector2Int NewSize{0, 0};
    Vector2Int OldSize{0, 0};
};

/// Told by the screen framework when the resolution or the safe area changes. Until the framework feeds it, the
/// safe area is the empty rectangle and no switch is told: `Feed` is the one way in.
class UIResolutionHelper {
public:
    UIResolutionHelper() = default;
    UIResolutionHelper(const UIResolutionHelper&) = delete;
    UIResolutionHelper& operator=(const UIResolutionHelper&) = delete;

    Rx::ReactiveCommand<ResolutionSwitched>& OnScreenResolutionSwitched() { return _switched; }
    const Rx::IReadOnlyReactiveProperty<Rect>& SafeArea() const { return _safeArea; }

    /// Tells a new screen size (when it differs from the last one) and the safe area.
    void Feed(Vector2Int screenSize, Rect safeArea);

private:
    Rx::ReactiveCommand<ResolutionSwitched> _switched;
    Rx::ReactiveProperty<Rect> _safeArea;
    Vector2Int _size{0, 0};
};

}  // namespace Mitosa::Model
