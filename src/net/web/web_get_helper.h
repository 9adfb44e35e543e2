// One web GET whose outcome comes back as text.
#pragma once

#include <functional>
#include <string>

#include "engine/base/disposable.h"

namespace Mitosa::Net {

/// Fetches a page for callers that need only its text. Exactly one of the two callbacks runs, once, on the main
/// thread: `callback` with the body of a reply whose status is 2xx, or `errorCallback` with what went wrong (a
/// failure, a time-out, another status). The request belongs to the running engine, not to the caller: dropping the
/// returned handle leaves it running, disposing it cancels it without a call, and the end of the engine cancels
/// what is still in flight. The trust settings are those of `WebSettings`.
class WebGetHelper {
public:
    using TextCallback = std::function<void(const std::string& text)>;

    static DisposableHandle Request(std::string url, TextCallback callback, TextCallback errorCallback);

    /// Requests started and not yet answered or cancelled.
    static std::size_t InFlight();
};

}  // namespace Mitosa::Net
