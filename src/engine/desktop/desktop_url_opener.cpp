/*
 * Hands web links to SDL, which passes them to the desktop's handler; a refused address or a
 * failed call is logged and returned as false.
 */
#include "engine/desktop/desktop_url_opener.h"

#include <SDL.h>

#include <memory>

#include "engine/base/log.h"
#include "engine/sdk/url_opener.h"

namespace Mitosa {
namespace {

/// Only web addresses: anything else could name a local program or file.
bool IsWebAddress(const std::string& url) {
    return url.starts_with("https://") || url.starts_with("http://");
}

class DesktopUrlOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override {
        if (!IsWebAddress(url)) {
            Log::Warning("Only web addresses are opened, not \"{}\"", url);
            return false;
        }
        // SDL answers 0 when the request was handed over; that does not tell whether a page was
        // loaded.
        if (SDL_OpenURL(url.c_str()) != 0) {
            Log::Warning("The desktop could not open {}: {}", url, SDL_GetError());
            return false;
        }
        Log::Info("Opened {}", url);
        return true;
    }
};

}  // namespace

void UseDesktopUrlOpener() {
    UrlOpener::Use(std::make_unique<DesktopUrlOpener>());
}

}  // namespace Mitosa
