/*
 * Fetches the engine's one instance of each disabled account from `Services`, and gives the
 * Twitter account a sign-out that reports back.
 */
#include "services/social/disabled_controllers.h"

#include "engine/base/services.h"

namespace Mitosa::Platform {

AppleGameCenterAccountController& AppleGameCenterAccountController::Instance() {
    return Services::Get<AppleGameCenterAccountController>();
}

GameCenterAppleAccountNative& GameCenterAppleAccountNative::Instance() {
    return Services::Get<GameCenterAppleAccountNative>();
}

TwitterAccountController& TwitterAccountController::Instance() {
    return Services::Get<TwitterAccountController>();
}

void TwitterAccountController::SignOut(const std::function<void()>& done) {
    SignOut();
    // `done` may be empty; otherwise it runs before this returns, with the user already cleared.
    if (done) done();
}

}  // namespace Mitosa::Platform
