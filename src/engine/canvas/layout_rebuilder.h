// Lays out a branch of rectangles: sizes bottom up, then placement top down, across before up.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/handle.h"

namespace Mitosa {

class RectTransform;

/// One per engine. Changes mark the topmost layout group above them (or the changed object itself when it
/// controls its own layout); the frame's layout step lays out the marked branches, parents first, and nothing
/// else. Marks made while a branch is being laid out are dropped: the pass itself causes them.
class LayoutRebuilder {
public:
    static LayoutRebuilder& Current();

    /// Marks the branch that `rect` takes part in; nothing when no controller would act on it.
    static void MarkLayoutForRebuild(RectTransform& rect);
    /// Lays out the branch of `rect` at once, as the layout step would.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);

    /// Lays out at once from the nearest object, `rect`'s own or above it, that takes part in the layout;
    /// nothing when there is none.
    static void RebuildNearestLayout(RectTransform& rect);

    /// The layout step.
    void RebuildMarked();
    bool IsRebuilding() const { return _rebuilding; }
    /// Branches laid out so far, by the step or at once.
    std::int64_t Rebuilds() const { return _rebuilds; }
    std::size_t MarkedCount() const { return _marked.size(); }

private:
    void Rebuild(RectTransform& root);

    std::vector<Handle<RectTransform>> _marked;
    std::vector<Handle<RectTransform>> _working;
    bool _rebuilding = false;
    std::int64_t _rebuilds = 0;
};

}  // namespace Mitosa
