// One handler of a scene on an event of the panel or the board.
#pragma once

#include <utility>

#include "engine/base/disposable.h"
#include "engine/base/event.h"

namespace Mitosa::Tutorial {

/// Adding again replaces the handler that the slot holds; removing a handler that is not there changes nothing.
/// The handler goes with the slot, so that an event never calls into a scene that has gone. A copy starts empty.
class HandlerSlot {
public:
    HandlerSlot() = default;
    HandlerSlot(const HandlerSlot& /*other*/) {}
    HandlerSlot& operator=(const HandlerSlot&) = delete;
    ~HandlerSlot() { Remove(); }

    template <class... Args, class Handler>
    void Add(Event<Args...>& event, Handler&& handler) {
        Remove();
        _subscription = event.Subscribe(std::forward<Handler>(handler));
        _added = true;
    }
    void Remove() {
        _subscription.Dispose();
        _subscription = {};
        _added = false;
    }
    bool IsAdded() const { return _added; }

private:
    DisposableHandle _subscription;
    bool _added = false;
};

}  // namespace Mitosa::Tutorial
