/*
 * Supplies the base controller lookup, which finds nothing: it logs the network and returns null.
 */
#include "model/facades/social.h"

#include "engine/base/enum.h"
#include "engine/base/log.h"

namespace Mitosa::Model {

IAccountController* ISocial::GetController(Net::SocialTypeEnum network) {
    Log::Error("Controller for social network '{}' not found", EnumName(network));
    return nullptr;
}

}  // namespace Mitosa::Model
