// Where the running engine keeps the one implementation of each outside service.
#pragma once

#include <memory>
#include <utility>

#include "engine/base/services.h"

namespace Mitosa {

/// One per engine and service interface: empty until the platform puts an implementation in.
template <class Interface>
struct PlatformSlot {
    std::unique_ptr<Interface> Service;

    /// The implementation in use, or null when the platform offers none.
    static Interface* Find() { return Services::Get<PlatformSlot>().Service.get(); }
    /// Replaces the implementation for the rest of the engine's life.
    static void Use(std::unique_ptr<Interface> service) { Services::Get<PlatformSlot>().Service = std::move(service); }
};

}  // namespace Mitosa
