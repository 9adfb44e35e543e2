#pragma once

#include <atomic>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

#include "engine/base/disposable.h"

namespace Mitosa::Tools {

/// A doubly linked list whose elements are placed right after a chosen element, and whose element handles unlink
/// themselves when disposed. Dropping a handle unlinks nothing: the list keeps the node until it is disposed or the
/// list ends. A walk holds the node under its cursor, so disposing that node mid-walk is safe; the walk then ends after
/// it, since a disposed node has no neighbours. Handles may outlive the list and then read as disposed. One thread.
template <class T>
class LinkedListWithInsert {
public:
    class ListNode final : public IDisposable, public std::enable_shared_from_this<ListNode> {
    public:
        struct Key {};  // Nodes are made by the list only.
        ListNode(Key /*key*/, LinkedListWithInsert* list, T value) : Value(std::move(value)), _list(list) {}

        const T Value;

        bool IsDisposed() const { return _list.load() == nullptr; }
        ListNode* Previous() const { return _previous; }
        ListNode* Next() const { return _next.get(); }

        /// Unlinks the node once; later calls do nothing.
        void Dispose() override {
            const std::shared_ptr<ListNode> self = this->shared_from_this();  // the list's link may be the last owner
            if (LinkedListWithInsert* list = _list.exchange(nullptr)) list->Unlink(*this);
            _previous = nullptr;
            _next.reset();
        }

    private:
        friend class LinkedListWithInsert;
        std::atomic<LinkedListWithInsert*> _list;
        ListNode* _previous = nullptr;
        std::shared_ptr<ListNode> _next;
    };

    using Handle = std::shared_ptr<ListNode>;

    /// Walks from the first node, reading each `Next` at the moment of the step. Allocates nothing.
    class Enumerator {
    public:
        explicit Enumerator(const LinkedListWithInsert* list) : _list(list) {}

        /// True while the cursor is on a node.
        bool MoveNext() {
            _current = _iterating ? (_current ? _current->_next : nullptr) : _list->_root;
            _iterating = true;
            return _current != nullptr;
        }
        /// The value under the cursor, or a default value when it is on no node.
        T Current() const { return _current ? _current->Value : T{}; }
        const Handle& CurrentNode() const { return _current; }
        void Reset() {
            _current.reset();
            _iterating = false;
        }

    private:
        const LinkedListWithInsert* _list;
        bool _iterating = false;
        Handle _current;
    };

    /// The same walk as `Enumerator`, for range-for.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = const T&;
        using pointer = const T*;

        Iterator() = default;
        explicit Iterator(Handle node) : _node(std::move(node)) {}
        const T& operator*() const { return _node->Value; }
        Iterator& operator++() {
            _node = _node->_next;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return _node == other._node; }

    private:
        Handle _node;
    };

    LinkedListWithInsert() = default;
    LinkedListWithInsert(const LinkedListWithInsert&) = delete;
    LinkedListWithInsert& operator=(const LinkedListWithInsert&) = delete;

    /// Detaches the nodes one by one: a long chain must not be freed by recursion.
    ~LinkedListWithInsert() {
        _last = nullptr;
        while (Handle node = std::move(_root)) {
            node->_list = nullptr;
            node->_previous = nullptr;
            _root = std::move(node->_next);
        }
    }

    /// Links `value` right after `afterValue`, or at the end when that is null, disposed or of another list.
    Handle InsertAfter(T value, const Handle& afterValue = nullptr) {
        auto node = std::make_shared<ListNode>(typename ListNode::Key{}, this, std::move(value));
        if (!_root) {
            _root = node;
            _last = node.get();
            return node;
        }
        ListNode* anchor = afterValue && afterValue->_list.load() == this ? afterValue.get() : _last;
        node->_previous = anchor;
        Handle successor = std::exchange(anchor->_next, node);
        if (successor) {
            successor->_previous = node.get();
            node->_next = std::move(successor);
        } else {
            _last = node.get();
        }
        return node;
    }

    ListNode* First() const { return _root.get(); }
    ListNode* Last() const { return _last; }
    bool IsEmpty() const { return _root == nullptr; }

    Enumerator GetEnumerator() const { return Enumerator(this); }
    Iterator begin() const { return Iterator(_root); }
    Iterator end() const { return Iterator(); }

private:
    void Unlink(ListNode& node) {
        if (_root.get() == &node) _root = node._next;
        if (_last == &node) _last = node._previous;
        if (node._previous) node._previous->_next = node._next;
        if (node._next) node._next->_previous = node._previous;
    }

    Handle _root;
    ListNode* _last = nullptr;
};

}  // namespace Mitosa::Tools
