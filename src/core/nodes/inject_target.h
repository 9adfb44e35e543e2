// The objects that take their dependencies from a container.
#pragma once

#include "engine/base/reflection.h"

namespace Mitosa::Core {

/// Marks an object that asks for injection; its run-time class is the requester in container lookups. The class
/// describes itself with `REFLECT_INJECTABLE`, which also lets the container see its `Injected<T>` fields.
class IInjectTarget {
public:
    virtual ~IInjectTarget() = default;

    /// The run-time class as described, and this object as a pointer to exactly that class.
    virtual const TypeInfo& InjectType() const = 0;
    virtual void* InjectObject() = 0;

    REFLECT_INTERFACE(IInjectTarget)
};

}  // namespace Mitosa::Core

/// Describes an injectable class (as `REFLECT_CLASS` does) and tells the container which class the object is. Put it
/// last in the class body: it leaves the access at private.
#define REFLECT_INJECTABLE(Class, Bases, Public, Protected, Private) \
public:                                                              \
    const ::Mitosa::TypeInfo& InjectType() const override {          \
        return ::Mitosa::TypeInfo::Of<Class>();                      \
    }                                                                \
    void* InjectObject() override {                                  \
        return this;                                                 \
    }                                                                \
                                                                     \
private:                                                             \
    REFLECT_CLASS(Class, Bases, Public, Protected, Private)
