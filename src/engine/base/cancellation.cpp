#include "engine/base/cancellation.h"

namespace Mitosa {

DisposableHandle CancellationToken::Register(std::function<void()> action) const {
    if (!_state) return {};
    if (_state->Cancelled) {
        action();
        return {};
    }
    return _state->Cancelling.Subscribe(std::move(action));
}

void CancellationSource::Cancel() {
    if (_state->Cancelled) return;
    _state->Cancelled = true;
    const auto state = _state;
    state->Cancelling.Raise();
    state->Cancelling.Clear();
}

}  // namespace Mitosa
