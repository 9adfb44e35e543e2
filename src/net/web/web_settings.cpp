/*
 * Packs the three settings into a new HttpOptions, read afresh on each call.
 */
#include "net/web/web_settings.h"

namespace Mitosa::Net {

HttpOptions WebSettings::Options() const {
    HttpOptions options;
    options.CaFile = CaFile;
    options.ConnectTimeout = ConnectTimeout;
    options.Timeout = Timeout;
    return options;
}

}  // namespace Mitosa::Net
