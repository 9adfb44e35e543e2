/*
 * Checks the rule that hides an object by platform, first as a plain function over a table, then
 * through the component that applies it in a world. The second test relies on the platform being
 * Android, which the first asserts at compile time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/app/application_util.h"
#include "core/app/config.h"
#include "core/app/platform_enable.h"
#include "engine/scene/engine.h"
#include "engine/scene/world.h"

namespace Mitosa::Core {
namespace {

TEST(PlatformSwitch, KeepsOrHidesAnObjectByTheNamedPlatforms) {
    using P = PlatformKind;
    struct Case {
        std::vector<P> Platforms;
        bool ThenEnable;
        bool Hidden;
    };
    // An object is hidden when "the platform is listed" differs from ThenEnable. For Android,
    // {iOS} with true compares false to true, so it is hidden; an empty list acts like one without
    // Android.
    const Case cases[] = {
        {{P::PLATFORM_IOS}, true, true},
        {{P::PLATFORM_IOS}, false, false},
        {{P::PLATFORM_ANDROID, P::PLATFORM_WEBGL}, true, false},
        {{P::PLATFORM_ANDROID, P::PLATFORM_WEBGL}, false, true},
        {{}, true, true},
        {{}, false, false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(HidesOn(test.Platforms, test.ThenEnable, P::PLATFORM_ANDROID), test.Hidden)
            << test.Platforms.size() << " " << test.ThenEnable;
    }
    static_assert(ApplicationUtil::Platform() == RuntimePlatform::Android);
    static_assert(Config::PROTOCOL_VERSION == 19);
}

}  // namespace
}  // namespace Mitosa::Core

namespace Mitosa::Core {
namespace {

TEST(PlatformSwitch, TheComponentHidesItsObjectWhenItIsEnabled) {
    Engine engine(EngineOptions{.VirtualClock = true});
    for (const bool thenEnable : {true, false}) {
        auto object = std::make_unique<SceneObject>("IosOnly");
        auto& rule = object->AddComponent<PlatformEnable>();
        rule.IfPlatforms = {PlatformKind::PLATFORM_IOS};
        rule.thenEnable = thenEnable;
        // The rule is filled in before Add, because adding enables the component and the result is
        // read without a frame in between.
        SceneObject& placed = World::Current().Add(std::move(object));
        EXPECT_EQ(placed.ActiveSelf(), !thenEnable);
    }
}

}  // namespace
}  // namespace Mitosa::Core
