// Hands a web address to the system, which opens it in the browser or the store's app.
#pragma once

#include <memory>
#include <string>

#include "engine/sdk/platform_slot.h"

namespace Mitosa {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    /// False when the system could not be asked.
    virtual bool Open(const std::string& url) = 0;
};

using UrlOpener = PlatformSlot<IUrlOpener>;

/// Opens `url` with the platform's opener; with none, logs that links cannot be opened here and gives false.
bool OpenUrl(const std::string& url);

}  // namespace Mitosa
