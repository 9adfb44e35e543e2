// The engine's event: a list of handlers that a raise walks as a snapshot.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/disposable.h"
#include "engine/base/log.h"

namespace Mitosa {

/// Handlers run in the order they subscribed. A raise delivers to the handlers that were subscribed when it began,
/// except those disposed meanwhile; handlers may subscribe, unsubscribe and raise again from inside a delivery. A
/// handler that throws is logged and the others still run. The event may die before its subscriptions: disposing one
/// afterwards does nothing. Raising allocates nothing; subscribing does.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { Clear(); }

    DisposableHandle Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>(std::move(handler));
        auto next = std::make_shared<List>(*_state->Handlers);
        next->push_back(slot);
        _state->Handlers = std::move(next);
        return DisposableHandle(std::make_shared<Subscription>(_state, std::move(slot)));
    }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = _state->Handlers;
        for (const auto& slot : *snapshot) {
            if (slot->Removed) continue;
            try {
                slot->Function(args...);
            } catch (...) {
                Log::Exception();
            }
        }
    }

    bool IsEmpty() const { return _state->Handlers->empty(); }
    std::size_t Count() const { return _state->Handlers->size(); }

    /// Removes every handler; a raise under way skips those it has not reached.
    void Clear() {
        for (const auto& slot : *_state->Handlers) slot->Removed = true;
        _state->Handlers = std::make_shared<List>();
    }

private:
    struct Slot {
        explicit Slot(Handler function) : Function(std::move(function)) {}
        Handler Function;
        bool Removed = false;
    };
    using List = std::vector<std::shared_ptr<Slot>>;
    struct State {
        std::shared_ptr<const List> Handlers = std::make_shared<List>();
    };

    class Subscription final : public IDisposable {
    public:
        Subscription(std::weak_ptr<State> state, std::shared_ptr<Slot> slot)
            : _state(std::move(state)), _slot(std::move(slot)) {}

        void Dispose() override {
            if (!_slot || _slot->Removed) return;
            _slot->Removed = true;
            if (const auto state = _state.lock()) {
                auto next = std::make_shared<List>();
                next->reserve(state->Handlers->size());
                for (const auto& other : *state->Handlers) {
                    if (other != _slot) next->push_back(other);
                }
                state->Handlers = std::move(next);
            }
            _slot.reset();
        }

    private:
        std::weak_ptr<State> _state;
        std::shared_ptr<Slot> _slot;
    };

    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace Mitosa
