// A group of subscriptions released together: a node's or a screen's `Disposables`.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "engine/base/disposable.h"

namespace Mitosa::Rx {

/// Members are released in the order they were added. `Clear` releases them and keeps the group open; `Dispose`
/// closes it for good, and a member added afterwards is released at once. Members are always released outside the
/// lock, so a member may add to or remove from the group while it is released. The group may be used from any
/// thread. Empty handles are ignored. A group that dies releases what it still holds.
class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() override;

    void Add(DisposableHandle item);
    /// Releases the member and returns true, or returns false when it is not a member.
    bool Remove(const DisposableHandle& item);
    bool Contains(const DisposableHandle& item) const;

    /// Releases every member and stays open. What a member throws stops the release there and reaches the caller.
    void Clear();
    /// Closes the group and releases every member; throws as `Clear` does. A second call does nothing.
    void Dispose() override;
    /// As `Dispose`, but every member is released whatever the others throw, and nothing is thrown.
    void DisposeTryCatchAll();

    std::size_t Count() const;
    bool IsDisposed() const;
    /// The members in the order they were added, as of this call.
    std::vector<DisposableHandle> Members() const;

private:
    static constexpr std::size_t ShrinkThreshold = 64;

    std::vector<DisposableHandle> TakeAll(bool close);

    mutable std::mutex _gate;
    bool _disposed = false;
    /// A removed member leaves an empty slot, so that removal keeps the order without moving the others.
    std::vector<DisposableHandle> _items;
    std::size_t _count = 0;
};

}  // namespace Mitosa::Rx
