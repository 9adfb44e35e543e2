// What scene objects and components share: a life that checked handles can see end.
#pragma once

#include <memory>

#include "engine/base/reflection.h"

namespace Mitosa {

class Object;

/// Shared between an object and the handles to it. The object itself is not shared: the block only tells whether
/// it still lives.
struct LifeBlock {
    Object* Target = nullptr;
};

/// Base of everything that lives in a scene. It has one owner; whoever else keeps it holds a `Handle`. A copy is a
/// new object with a life of its own.
class Object {
public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// True from the moment it is marked for destruction; it still works until the end of the frame.
    bool IsDestroying() const { return _destroying; }
    const std::shared_ptr<LifeBlock>& Life() const { return _life; }

    REFLECT_INTERFACE(Object)

private:
    friend class World;
    std::shared_ptr<LifeBlock> _life;
    bool _destroying = false;
};

}  // namespace Mitosa
