/*
 * Fetches the clipboard from the engine's services on each call.
 */
#include "engine/input/clipboard.h"

#include "engine/base/services.h"

namespace Mitosa {

Clipboard& Clipboard::Current() {
    return Services::Get<Clipboard>();
}

}  // namespace Mitosa
