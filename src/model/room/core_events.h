// Events of the whole application.
#pragma once

#include <string>

#include "foundation/rx/reactive_command.h"
#include "model/room/ui_resolution_helper.h"

namespace Mitosa::Model {

/// `OnScreenResolutionSwitched` and `SafeArea` are those of the resolution helper, passed through.
class CoreEvents {
public:
    explicit CoreEvents(UIResolutionHelper& resolution) : _resolution(resolution) {}

    /// A short text to show as a toast.
    Rx::ReactiveCommand<std::string> GodVoice;

    Rx::Observable<ResolutionSwitched> OnScreenResolutionSwitched() const {
        return _resolution.OnScreenResolutionSwitched().AsObservable();
    }
    const Rx::IReadOnlyReactiveProperty<Rect>& SafeArea() const { return _resolution.SafeArea(); }

private:
    UIResolutionHelper& _resolution;
};

}  // namespace Mitosa::Model
