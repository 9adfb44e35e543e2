// The one observer list behind every observable of the program: properties, commands, collections and the binding
// layer's own observables.
#pragma once

#include <exception>
#include <memory>
#include <utility>

#include "engine/base/disposable.h"
#include "engine/base/log.h"
#include "foundation/rx/observer.h"

namespace Mitosa::Rx {

template <class T>
class ObserverList;

/// One subscription: linked into its list and handed out as the subscription's handle. Disposing it unlinks it
/// once; a node whose list is gone, or that is already disposed, does nothing.
template <class T>
class ObserverNode final : public IDisposable {
public:
    explicit ObserverNode(ObserverList<T>* list, Observer<T> observer) : _observer(std::move(observer)), _list(list) {}

    void Dispose() override {
        if (ObserverList<T>* list = std::exchange(_list, nullptr)) list->Unlink(*this);
        ReleaseIfIdle();
    }

    bool IsDisposed() const { return _list == nullptr; }

private:
    friend class ObserverList<T>;

    /// A disposed node lets go of its observer, and with it of whatever the observer holds, as soon as the
    /// observer is not running: a subscription's state often holds the node's handle in turn.
    void ReleaseIfIdle() {
        if (_list || _running) return;
        [[maybe_unused]] const Observer<T> released = std::exchange(_observer, {});
    }

    Observer<T> _observer;
    ObserverList<T>* _list;
    /// How many calls into the observer are under way.
    int _running = 0;
    /// The list owns its nodes through these forward links; a disposed node keeps its own, so that a delivery
    /// standing on it can go on.
    std::shared_ptr<ObserverNode> _next;
    ObserverNode* _previous = nullptr;
};

/// Observers in subscription order. A delivery reaches every observer that is subscribed when the walk gets to it:
/// one subscribed during the delivery gets the same value, one disposed before its turn gets nothing. An observer
/// that throws is logged, told through `OnError` and unsubscribed; the others still get the value. Observers may
/// subscribe, dispose themselves or others and deliver again from inside a delivery, and the list may die during
/// one: the walk then ends. A delivery allocates nothing; a subscription allocates its node. Handles outlive the
/// list safely, and dropping a handle does not unsubscribe. Main thread only.
template <class T>
class ObserverList {
    using Node = ObserverNode<T>;

public:
    ObserverList() = default;
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;
    /// Unlinks every observer without calling it: code that runs while its owner is being destroyed would meet a
    /// half-destroyed owner. `Complete` is the way to tell observers that the source ends.
    ~ObserverList() { DetachAll(); }

    bool IsEmpty() const { return _root == nullptr; }
    /// True after `Complete`: later subscribers are completed at once.
    bool IsCompleted() const { return _completed; }

    DisposableHandle Subscribe(Observer<T> observer) {
        if (_completed) {
            CallGuarded([&] { observer.Completed(); });
            return {};
        }
        auto node = std::make_shared<Node>(this, std::move(observer));
        if (_last) {
            node->_previous = _last;
            _last->_next = node;
        } else {
            _root = node;
        }
        _last = node.get();
        return DisposableHandle(std::move(node));
    }

    /// Gives the observer `current` first. If that throws, the observer is logged, told through `OnError` and not
    /// subscribed, and the handle is empty.
    DisposableHandle Subscribe(Observer<T> observer, bool emitOnSubscribe, T current) {
        if (emitOnSubscribe && !_completed) {
            try {
                observer.Next(current);
            } catch (...) {
                Fail(observer, std::current_exception());
                return {};
            }
        }
        return Subscribe(std::move(observer));
    }

    /// The value is taken as a copy: an observer may change its source while later observers still wait for it.
    void Invoke(T value) {
        std::shared_ptr<Node> node = _root;
        // From here on the list itself may be gone: the walk only touches the nodes it holds.
        while (node) {
            if (!node->IsDisposed()) Deliver(*node, value);
            std::shared_ptr<Node> next = node->_next;
            node = std::move(next);
        }
    }

    /// Tells every observer, in order, that the source ends, and unsubscribes them all.
    void Complete() {
        if (_completed) return;
        _completed = true;
        while (_root) {
            const std::shared_ptr<Node> node = _root;
            ++node->_running;
            node->Dispose();
            CallGuarded([&] { node->_observer.Completed(); });
            --node->_running;
            node->ReleaseIfIdle();
        }
    }

private:
    friend class ObserverNode<T>;

    static void Fail(const Observer<T>& observer, const std::exception_ptr& error) {
        Log::Exception(error);
        CallGuarded([&] { observer.Error(error); });
    }

    static void Deliver(Node& node, const T& value) {
        ++node._running;
        try {
            node._observer.Next(value);
        } catch (...) {
            Fail(node._observer, std::current_exception());
            node.Dispose();
        }
        --node._running;
        node.ReleaseIfIdle();
    }

    void Unlink(Node& node) {
        // The list's own reference may be the last one: keep the node alive until it is unlinked.
        const std::shared_ptr<Node> keep = node._previous ? node._previous->_next : _root;
        if (_root.get() == &node) _root = node._next;
        if (_last == &node) _last = node._previous;
        if (node._previous) node._previous->_next = node._next;
        if (node._next) node._next->_previous = node._previous;
    }

    /// Iterative, so that a long list does not end in a deep chain of destructors.
    void DetachAll() {
        std::shared_ptr<Node> node = std::move(_root);
        _last = nullptr;
        while (node) {
            node->_list = nullptr;
            node->_previous = nullptr;
            node->ReleaseIfIdle();
            std::shared_ptr<Node> next = std::move(node->_next);
            node = std::move(next);
        }
    }

    std::shared_ptr<Node> _root;
    Node* _last = nullptr;
    bool _completed = false;
};

}  // namespace Mitosa::Rx
