/*
 * Looks up the running engine's one selection object at each call.
 */
#include "storage/locale_selection.h"

#include "engine/base/services.h"

namespace Mitosa::Storage {

LocaleSelection& LocaleSelection::Current() {
    return Services::Get<LocaleSelection>();
}

}  // namespace Mitosa::Storage
