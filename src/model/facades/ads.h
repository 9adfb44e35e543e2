// The rewarded videos, as the rest of the game reaches them.
#pragma once

#include <functional>

#include "engine/base/reflection.h"

namespace Mitosa::Model {

/// Registered by the ads node so that screens can find it.
class IAds {
public:
    using Callback = std::function<void(bool rewarded)>;

    virtual ~IAds() = default;
    /// A video is loaded and can be shown now.
    virtual bool Available() const = 0;
    /// Shows the video and answers once: true only when it was watched to the end.
    virtual void ShowAds(Callback callback) = 0;
    REFLECT_INTERFACE(IAds)
};

}  // namespace Mitosa::Model
