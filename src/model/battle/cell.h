// What the models know of the board's cell views, which are drawn by the battle above them.
#pragma once

#include <cstdint>

#include "engine/base/math.h"

namespace Mitosa::Model {

/// Every pooled board view: a player cell, a virus or ejected mass. Views are components, so a model holds one
/// through a `Handle<ICell>`, which reads as empty once the view is gone.
class ICell {
public:
    virtual ~ICell() = default;

    virtual std::int32_t ObjectId() const = 0;
    /// Where the view shows the object now.
    virtual Vector3 ViewPosition() const = 0;
    virtual float Radius() const = 0;
    /// Seen by a camera at the last visibility refresh.
    virtual bool IsVisible() const = 0;
    /// Plays the view's destroy animation and then returns it to its pool.
    virtual void DestroyAnimated() = 0;
    virtual void DestroyImmediate() = 0;
};

/// A player's cell view, as the ranking pass of the board offers it to its player.
class IPlayerCell {
public:
    virtual ~IPlayerCell() = default;
    virtual std::int32_t Mass() const = 0;
    /// The position of the view's scene object.
    virtual Vector3 WorldPosition() const = 0;
};

}  // namespace Mitosa::Model
