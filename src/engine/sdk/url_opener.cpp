/*
 * Opens links through the platform's opener, looked up on each call rather than kept.
 */
#include "engine/sdk/url_opener.h"

#include "engine/base/log.h"

namespace Mitosa {

bool OpenUrl(const std::string& url) {
    if (IUrlOpener* opener = UrlOpener::Find()) return opener->Open(url);
    Log::Warning("Links cannot be opened on this platform: {}", url);
    return false;
}

}  // namespace Mitosa
