#include "foundation/rx/serial_disposable.h"

#include <utility>

#include "engine/base/log.h"

namespace Mitosa::Rx {

SerialDisposable::~SerialDisposable() {
    CallGuarded([this] { Dispose(); });
}

void SerialDisposable::Set(DisposableHandle handle) {
    if (_disposed) {
        handle.Dispose();
        return;
    }
    // The old handle is released after the new one is in place, so that its release may set the slot again.
    const DisposableHandle old = std::exchange(_current, std::move(handle));
    old.Dispose();
}

void SerialDisposable::Dispose() {
    if (_disposed) return;
    _disposed = true;
    std::exchange(_current, {}).Dispose();
}

}  // namespace Mitosa::Rx
