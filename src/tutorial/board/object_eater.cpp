/*
 * Hands out the one shared instance, fetched from the service registry by type.
 */
#include "tutorial/board/object_eater.h"

#include "engine/base/services.h"

namespace Mitosa::Tutorial {

ObjectEater& ObjectEater::Instance() {
    return Services::Get<ObjectEater>();
}

}  // namespace Mitosa::Tutorial
