#include "foundation/rx/composite_disposable.h"

#include <algorithm>

#include "engine/base/log.h"

namespace Mitosa::Rx {

CompositeDisposable::~CompositeDisposable() {
    for (const DisposableHandle& item : TakeAll(true)) CallGuarded([&] { item.Dispose(); });
}

void CompositeDisposable::Add(DisposableHandle item) {
    if (!item) return;
    {
        const std::scoped_lock lock(_gate);
        if (!_disposed) {
            _items.push_back(std::move(item));
            ++_count;
            return;
        }
    }
    item.Dispose();
}

bool CompositeDisposable::Remove(const DisposableHandle& item) {
    if (!item) return false;
    {
        const std::scoped_lock lock(_gate);
        if (_disposed) return false;
        const auto found = std::find(_items.begin(), _items.end(), item);
        if (found == _items.end()) return false;
        *found = {};
        --_count;
        if (_items.capacity() > ShrinkThreshold && _count < _items.capacity() / 2) {
            std::vector<DisposableHandle> kept;
            kept.reserve(_items.capacity() / 2);
            for (auto& member : _items) {
                if (member) kept.push_back(std::move(member));
            }
            _items = std::move(kept);
        }
    }
    item.Dispose();
    return true;
}

bool CompositeDisposable::Contains(const DisposableHandle& item) const {
    if (!item) return false;
    const std::scoped_lock lock(_gate);
    return std::find(_items.begin(), _items.end(), item) != _items.end();
}

std::vector<DisposableHandle> CompositeDisposable::TakeAll(bool close) {
    const std::scoped_lock lock(_gate);
    if (_disposed) return {};
    _disposed = close;
    _count = 0;
    return std::exchange(_items, {});
}

void CompositeDisposable::Clear() {
    for (const DisposableHandle& item : TakeAll(false)) item.Dispose();
}

void CompositeDisposable::Dispose() {
    for (const DisposableHandle& item : TakeAll(true)) item.Dispose();
}

void CompositeDisposable::DisposeTryCatchAll() {
    for (const DisposableHandle& item : TakeAll(true)) {
        try {
            item.Dispose();
        } catch (...) {
            // The caller asked for every member to be released, whatever fails.
        }
    }
}

std::size_t CompositeDisposable::Count() const {
    const std::scoped_lock lock(_gate);
    return _count;
}

bool CompositeDisposable::IsDisposed() const {
    const std::scoped_lock lock(_gate);
    return _disposed;
}

std::vector<DisposableHandle> CompositeDisposable::Members() const {
    const std::scoped_lock lock(_gate);
    std::vector<DisposableHandle> members;
    members.reserve(_count);
    for (const auto& item : _items) {
        if (item) members.push_back(item);
    }
    return members;
}

}  // namespace Mitosa::Rx
