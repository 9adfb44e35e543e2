/*
 * Checks two kinds of singleton: a component that lives on a scene object, and a settings object
 * read from an asset named after its type. The component tests follow an instance from waking or
 * first request, through duplicates and destruction, to quitting. The settings tests cover a
 * missing asset and a present one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/application.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_types.h"
#include "foundation/types/component_singleton.h"
#include "foundation/types/settings_asset_singleton.h"
#include "support/files.h"
#include "support/log_watch.h"

namespace Mitosa::Tools::SingletonTypes {

// Counts its hook calls. Finalized points to a counter outside the component, because the
// component itself is gone when the test reads the result.
struct Counter : ComponentSingleton<Counter> {
    int Initialized = 0;
    int* Finalized = nullptr;

protected:
    void Initialization() override { ++Initialized; }
    void Finalization() override {
        if (Finalized) ++*Finalized;
    }
};

// The marker base is what keeps this one reachable after Quit, in contrast to Counter.
struct Lasting : ComponentSingleton<Lasting>, IAlwaysAccessibleOnQuit {};

struct GameConfig : SettingsAssetSingleton<GameConfig> {
    int Speed = 1;
    int Initialized = 0;
    REFLECT_CLASS(GameConfig, (SettingsAssetSingleton<GameConfig>), (Speed), (), ())

protected:
    void OnInitialize() override { ++Initialized; }
};

}  // namespace Mitosa::Tools::SingletonTypes

namespace Mitosa::Tools {
namespace {

using namespace SingletonTypes;

class Singletons : public testing::Test {
protected:
    void Frame() { _engine.Step(0.02); }

    // Declared before _engine, which takes its path; members are destroyed in reverse, so the
    // folder outlasts the engine.
    Testing::TempFolder _assets;
    Engine _engine{EngineOptions{.VirtualClock = true, .AssetsRoot = _assets.Path()}};
};

TEST_F(Singletons, TheFirstToWakeIsTheInstanceAndADuplicateRemovesItself) {
    SceneObject& first = World::Current().ActiveScene().CreateObject("First");
    Counter& registered = first.AddComponent<Counter>();
    SceneObject& second = World::Current().ActiveScene().CreateObject("Second");
    second.AddComponent<Counter>();
    // A handle and not a reference, since the object goes away during the next frame and the
    // handle then tests false.
    const Handle<SceneObject> duplicate(second);
    EXPECT_EQ(Counter::Instance(), &registered);
    Frame();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(registered.Initialized, 1);
}

TEST_F(Singletons, AskingMakesAHostAndDestroyingLetsTheNextOneInitialiseAgain) {
    EXPECT_FALSE(Counter::HasInstance());
    Counter* made = Counter::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Owner().Name(), "Counter");
    EXPECT_EQ(made->Owner().Parent()->Name(), "Utils[TEMP]");
    EXPECT_EQ(made->Initialized, 1);
    EXPECT_TRUE(Counter::HasInstance());

    int finalized = 0;
    made->Finalized = &finalized;
    Destroy(made->Owner());
    // The frame lets the destruction take effect before the finalization count is read.
    Frame();
    EXPECT_EQ(finalized, 1);
    EXPECT_FALSE(Counter::HasInstance());
    Counter* again = Counter::Instance();
    // This is a new component whose count starts at zero, so 1 means that initialization ran
    // again, once.
    EXPECT_EQ(again->Initialized, 1);
}

TEST_F(Singletons, AfterQuittingOnlyTheMarkedOnesAreReachable) {
    // Both instances exist before Quit, so the null below comes from quitting and not from an
    // instance that was never made.
    Counter::Instance();
    Lasting* lasting = Lasting::Instance();
    Application::Current().Quit();
    EXPECT_EQ(Counter::Instance(), nullptr);
    EXPECT_FALSE(Counter::HasInstance());
    EXPECT_EQ(Lasting::Instance(), lasting);
    EXPECT_TRUE(Lasting::HasInstance());
}

TEST_F(Singletons, ASettingsAssetIsLoadedOnceByTypeNameOrDefaulted) {
    SceneTypes::Current().RegisterSettings<GameConfig>();
    Testing::ExpectLog("No instance of GameConfig found, using default values");
    GameConfig& defaulted = GameConfig::Instance();
    EXPECT_EQ(defaulted.Speed, 1);
    EXPECT_EQ(&GameConfig::Instance(), &defaulted);
    EXPECT_EQ(defaulted.Initialized, 1);
    // The second request returned the same object without another lookup, so the message appears
    // once.
    EXPECT_EQ(Testing::CountLogged("No instance of GameConfig"), 1);
}

TEST(SettingsAssetSingleton, ReadsTheAssetAtTheRootOfTheFolder) {
    Testing::TempFolder assets;
    // The file is written before the engine is built on the folder. Speed is 7 here because the
    // default is 1, which a failed load would also show.
    assets.Write("GameConfig.xml", "<GameConfig Speed=\"7\"/>");
    Engine engine(EngineOptions{.VirtualClock = true, .AssetsRoot = assets.Path()});
    SceneTypes::Current().RegisterSettings<GameConfig>();
    EXPECT_EQ(GameConfig::Instance().Speed, 7);
    EXPECT_EQ(GameConfig::Instance().Initialized, 1);
}

}  // namespace
}  // namespace Mitosa::Tools
