// The rewarded videos, as the rest of the game reaches them.
#pragma once

#include <functional>

#include "engine/base/reflection.h"

namespace Mitosa::Model {

/// One rewarded placement, kept loaded by the ads node; screens find it in the root's container.
class IAds {
public:
    /// True only when the video was watched to the end.
    using Callback = std::function<void(bool rewarded)>;

    virtual ~IAds() = default;
    /// A video is loaded and not yet shown.
    virtual bool Available() const = 0;
    /// Shows the video and answers the callback once, with the outcome.
    virtual void ShowAds(Callback callback) = 0;
    REFLECT_INTERFACE(IAds)
};

}  // namespace Mitosa::Model
