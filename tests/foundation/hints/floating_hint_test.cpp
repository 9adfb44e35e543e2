/*
 * Takes pooled hints through their life: a template is registered under a key, Spawn hands out a
 * copy, Show starts it, release plays its exit, and completion returns it to the pool. The fixture
 * supplies a canvas with a manager and helpers for building templates and registering them. Time
 * moves through `_engine.Step`, so the tests can place a release or the end of a fade on an exact
 * tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/frame_time.h"
#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/label.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/text/text_renderer.h"
#include "engine/scene/animator/animator.h"
#include "engine/scene/layers.h"
#include "foundation/hints/floating_hint_manager.h"
#include "foundation/hints/floating_text_kinds.h"
#include "support/allocations.h"
#include "support/log_watch.h"

namespace Mitosa::Tools {
namespace {

class FloatingHints : public Testing::CanvasTest {
protected:
    FloatingHints() {
        Canvas& canvas = MakeCanvas();
        // The manager sits on the canvas's own object, which the templates then use as their
        // parent.
        _manager = &canvas.Owner().AddComponent<FloatingHintManager>();
        _manager->Canvas = &canvas;
    }

    /// A text hint on the interface's layer that fades in and out.
    FloatingText& TextTemplate(std::string name = "TextHint") {
        SceneObject& object = Box(_manager->Owner(), {0, 0}, {200, 40}, std::move(name));
        object.SetLayer(Layers::kUserInterface);
        // The exit fade works on this group's Alpha. A template without one needs another kind of
        // exit, such as an animator.
        object.AddComponent<CanvasGroup>();
        FloatingText& hint = object.AddComponent<FloatingText>();
        hint.Text = &Box(object, {0, 0}, {200, 40}, "Text").AddComponent<Label>();
        return hint;
    }

    // Makes a pool of `count` hints that may be out at once plus `released` spare ones for hints
    // still playing their exit, so the defaults give 10 + 4 = 14. A failed ASSERT leaves this
    // helper but not the test that called it.
    void Register(std::string key, FloatingHint& original, int count = 10, int released = 4, bool grows = false) {
        ASSERT_TRUE(_manager->Register({.KeyType = std::move(key),
                                        .PoolCount = count,
                                        .PoolReleaseCount = released,
                                        .Template = &original,
                                        .Mode = FloatingAnimateModes::Custom,
                                        .NewAllocationsAllowed = grows}));
    }

    // Spawns and shows in one go, returning the hint so that calls can be chained. The key must
    // have a live pool, because Spawn returns null for an unknown or disposed one.
    FloatingHint& Shown(std::string_view key, float seconds = 0) {
        FloatingHint* hint = _manager->Spawn(key);
        EXPECT_NE(hint, nullptr);
        return hint->Show(seconds);
    }

    FloatingHintManager* _manager = nullptr;
};

TEST_F(FloatingHints, AFullPoolReleasesItsOldestIntoAFinishedSlotAndCutsShortOnlyWhenNoneHasFinished) {
    FloatingText& original = TextTemplate();
    Register("text", original);
    // Registering switches the template off, so it does not stay on screen beside its copies.
    EXPECT_FALSE(original.Owner().ActiveSelf());
    EXPECT_EQ(_manager->PoolSize("text"), 14u);
    SceneObject* root = _manager->Owner().FindChild("[-1 000] UIFloatingHint");
    ASSERT_NE(root, nullptr);
    // The copies are made up front, before the first Spawn, and wait under one shared root.
    EXPECT_EQ(root->ChildCount(), 14u);

    std::vector<FloatingHint*> shown;
    for (int i = 0; i < 10; ++i) shown.push_back(&Shown("text"));
    // All ten are out: the eleventh comes from the released list, and the oldest goes to play its exit.
    FloatingHint& eleventh = Shown("text");
    EXPECT_TRUE(shown[0]->IsReleased());
    // Being released is not being finished: the oldest hint stays active while its exit plays.
    EXPECT_TRUE(shown[0]->Owner().ActiveSelf());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), &eleventh), 0);
    // With the eleventh this makes 14 hints out, which uses up the pool. Hints 0 to 3 have been
    // released by now, and hint 4 is the oldest one still showing.
    for (int i = 0; i < 3; ++i) Shown("text");
    EXPECT_TRUE(shown[3]->IsReleased());
    EXPECT_FALSE(shown[4]->IsReleased());

    // Nothing has finished and the pool may not grow: the oldest released hint, the first one, is cut short.
    int completed = 0;
    // Pooled objects are reused, so the callback compares addresses to count the completion of
    // this very hint.
    shown[0]->OnComplete = [&](FloatingHint& hint) { completed += &hint == shown[0]; };
    FloatingHint& cut = Shown("text");
    EXPECT_EQ(&cut, shown[0]);
    EXPECT_EQ(completed, 1);
    // The reused slot starts afresh, with the released mark of its former life cleared.
    EXPECT_FALSE(cut.IsReleased());
    // The new hint again makes eleven on show, so the next oldest is released in its turn.
    EXPECT_TRUE(shown[4]->IsReleased());
    EXPECT_EQ(_manager->PoolSize("text"), 14u);
}

TEST_F(FloatingHints, APoolThatMayGrowMakesOneMoreOnlyWhenNothingIsFree) {
    Register("grows", TextTemplate(), 1, 0, true);
    FloatingHint& first = Shown("grows");
    FloatingHint& second = Shown("grows");
    EXPECT_NE(&first, &second);
    // Growing comes before releasing: the first hint is left alone even though the pool was made
    // for one.
    EXPECT_FALSE(first.IsReleased());
    EXPECT_EQ(_manager->PoolSize("grows"), 2u);
    // Completion frees the slot at once, without a tick, so the next Spawn takes it instead of
    // growing to three.
    first.ForceComplete();
    EXPECT_EQ(&Shown("grows"), &first);
    EXPECT_EQ(_manager->PoolSize("grows"), 2u);

    // Without growth or a released list, the oldest is cut short.
    Register("single", TextTemplate("Single"), 1, 0);
    FloatingHint& only = Shown("single");
    EXPECT_EQ(&Shown("single"), &only);
}

TEST_F(FloatingHints, ShowTimeRunsOnUnscaledFramesAndTheFaderFadesOutThenCompletes) {
    Register("text", TextTemplate());
    FloatingHint& hint = Shown("text", 1.0f);
    int releasing = 0;
    hint.OnReleasing = [&](FloatingHint&) { ++releasing; };
    // Scaled time now stands still for the rest of the test, so both the show time and the fade
    // must be running on unscaled time.
    FrameTime::Current().TimeScale = 0;
    _engine.Step(0.5);
    EXPECT_FALSE(hint.IsReleased());
    // The two half seconds reach the show time of 1 s exactly, which is enough to release the
    // hint.
    _engine.Step(0.5);
    EXPECT_TRUE(hint.IsReleased());
    EXPECT_EQ(releasing, 1);

    // The fade starts in the tick that released it; a hint released by hand fades over 0.2 s from there.
    FloatingHint& faded = Shown("text");
    faded.Release();
    CanvasGroup& group = *faded.Owner().GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group.Alpha, 1.0f);
    // Half of the 0.2 s fade has passed, so Alpha is 1 - 0.1 / 0.2 = 0.5.
    _engine.Step(0.1);
    EXPECT_NEAR(group.Alpha, 0.5f, 1e-4f);
    _engine.Step(0.1);
    EXPECT_NEAR(group.Alpha, 0.0f, 1e-4f);
    // Reaching zero Alpha does not complete the hint in the same tick; the next one does.
    EXPECT_FALSE(faded.IsCompleted());
    _engine.Step(0.02);
    EXPECT_TRUE(faded.IsCompleted());
    EXPECT_TRUE(hint.IsCompleted());
    EXPECT_FALSE(hint.Owner().ActiveSelf());
    // A completed hint goes back under the pool's root, inactive and ready for reuse.
    EXPECT_EQ(hint.Owner().Parent()->Name(), "[-1 000] UIFloatingHint");
    // Releasing a completed hint does nothing, so OnReleasing is not raised a second time.
    hint.Release();
    EXPECT_EQ(releasing, 1);
}

TEST_F(FloatingHints, ScreenTextsLastByTheirLengthAndMisplacedOnesGoThroughTheDefaultPool) {
    Register("text", TextTemplate());
    Register("default", TextTemplate("Default"));
    SceneObject& plain = Box(_manager->Owner(), {0, 0}, {10, 10}, "Plain");
    plain.SetLayer(Layers::kUserInterface);
    // A bare FloatingHint has nowhere to put a text, which makes this pool a wrong target for
    // AddScreen.
    Register("plain", plain.AddComponent<FloatingHint>());

    FloatingHint* longer = _manager->AddScreen("twelve chars", {10, 20, 0}, "text");
    ASSERT_NE(longer, nullptr);
    // Twelve characters at 0.2 s each.
    EXPECT_FLOAT_EQ(longer->ShowTime, 2.4f);
    EXPECT_EQ(longer->Owner().WorldPosition(), Vector3(10, 20, 0));
    // Characters are counted, not bytes.
    EXPECT_FLOAT_EQ(_manager->AddScreen("дом", {0, 0, 0}, "text")->ShowTime, 1.0f);

    // The text moves to the "default" pool, with "!!!" in front to make the wrong key visible on
    // screen.
    auto* misplaced = dynamic_cast<FloatingText*>(_manager->AddScreen("Hi", {0, 0, 0}, "plain"));
    ASSERT_NE(misplaced, nullptr);
    EXPECT_EQ(misplaced->Text->Text(), "!!!Hi");
    EXPECT_EQ(misplaced->Descriptor->KeyType, "default");
    EXPECT_EQ(_manager->AddScreen("Hi", {0, 0, 0}, "missing")->Descriptor->KeyType, "default");
    // The fallback belongs to AddScreen; Spawn itself gives null for an unknown key.
    EXPECT_EQ(_manager->Spawn("missing"), nullptr);
}

TEST_F(FloatingHints, KillEndsKeptHintsKillAllSparesThemAndDisposeEndsThePool) {
    Register("text", TextTemplate());
    FloatingHint& kept = Shown("text").SetKeepAlive();
    FloatingHint& plain = Shown("text");
    _manager->KillAll();
    EXPECT_TRUE(plain.IsCompleted());
    EXPECT_FALSE(kept.IsCompleted());
    // Naming the key ends kept hints too, and at once: no step is needed before they count as
    // completed.
    _manager->Kill("text");
    EXPECT_TRUE(kept.IsCompleted());

    FloatingHint& last = Shown("text");
    // The key and the pool's size go immediately, while a hint that is still showing is released
    // and lives on until its fade ends.
    _manager->Dispose("text");
    EXPECT_EQ(_manager->PoolSize("text"), 0u);
    EXPECT_EQ(_manager->Spawn("text"), nullptr);
    _engine.Step(0.02);
    // The shown one fades out before it goes.
    ASSERT_TRUE(Handle<FloatingHint>(last));
    EXPECT_TRUE(last.IsReleased());
    // The object is destroyed during the next steps, after which `last` must not be touched. The
    // handle can still be asked, and turns false.
    Handle<FloatingHint> fading(last);
    // Each step is longer than the 0.2 s fade, so the hint has time to finish and be destroyed.
    _engine.Step(0.3, 2);
    EXPECT_FALSE(fading);
    EXPECT_EQ(_manager->Owner().FindChild("[-1 000] UIFloatingHint")->ChildCount(), 0u);
}

TEST_F(FloatingHints, CodeRegistrationsTakeNumberedKeysAndEndWithTheirHandle) {
    FloatingText& original = TextTemplate();
    // A descriptor without a key gets the next number, and the returned handle owns the
    // registration.
    auto first = _manager->Register(TypedFloatingHintDescriptor<FloatingText>{.PoolCount = 1, .Template = &original});
    auto second = _manager->Register(TypedFloatingHintDescriptor<FloatingText>{.PoolCount = 1, .Template = &original});
    EXPECT_EQ(first->Key(), "Auto_1");
    EXPECT_EQ(second->Key(), "Auto_2");
    second->Dispose();
    EXPECT_EQ(_manager->PoolSize("Auto_2"), 0u);
    // One hint plus the four released ones a descriptor asks for by default. Ending the second
    // registration left this pool alone.
    EXPECT_EQ(_manager->PoolSize("Auto_1"), 5u);
    // The expectation has to be in place before the refused registration logs its message.
    Testing::ExpectLog("already registered");
    EXPECT_FALSE(_manager->Register({.KeyType = "Auto_1", .Template = &original}));
}

TEST_F(FloatingHints, AnAnimatedHintPlaysItsEndStateOutBeforeItCompletes) {
    AnimatorController controller;
    // Transitions refer to parameters by position, so the order matters: Begin is 0 and End is 1.
    controller.Parameters = {{"Begin", AnimatorHash("Begin"), AnimatorParameterType::Trigger},
                             {"End", AnimatorHash("End"), AnimatorParameterType::Trigger}};
    controller.Clips.push_back({.Name = "Out", .Length = 0.5f});
    for (const char* name : {"Idle", "Begin", "End"})
        controller.States.push_back({.Name = name, .Hash = AnimatorHash(name)});
    // Gives the End state the half-second clip. Idle and Begin have none.
    controller.States[2].Clip = 0;
    controller.Transitions = {{.To = 1, .Conditions = {{.Parameter = 0}}}, {.To = 2, .Conditions = {{.Parameter = 1}}}};

    FloatingText& original = TextTemplate("Animated");
    // Without the group there is nothing to fade, so the exit depends on the animator alone.
    Destroy(*original.Owner().GetComponent<CanvasGroup>());
    original.Owner().AddComponent<Animator>().SetController(&controller);
    ASSERT_TRUE(_manager->Register({.KeyType = "anim", .PoolCount = 2, .PoolReleaseCount = 0, .Template = &original}));

    FloatingHint* hint = _manager->AddScreen("Hi", {0, 0, 0}, "anim");
    ASSERT_NE(hint, nullptr);
    Animator& animator = *hint->Owner().GetComponent<Animator>();
    EXPECT_TRUE(animator.IsInState("Begin"));
    // "Hi" is short enough to get the minimum of 1 s, which these two half-second steps use up.
    _engine.Step(0.5, 2);
    EXPECT_TRUE(hint->IsReleased());
    // The End trigger takes effect in this tick, and the hint must now wait for the clip to play.
    _engine.Step(0.1);
    EXPECT_TRUE(animator.IsInState("End"));
    EXPECT_FALSE(hint->IsCompleted());
    // Five steps of 0.1 s cover the 0.5 s clip, after which the hint may complete.
    _engine.Step(0.1, 5);
    EXPECT_TRUE(hint->IsCompleted());
}

TEST_F(FloatingHints, FollowingATrackedObjectAndLettingGoWhenItIsGone) {
    Register("text", TextTemplate());
    SceneObject& target = Place({100, 50, 0}, "Target");
    FloatingHint& hint = Shown("text").LockTransform(target);
    // The position is updated by a tick, not by LockTransform, so a step comes before the check.
    _engine.Step(0.02);
    // The world camera here is the interface's own, so world and interface points agree.
    EXPECT_NEAR(glm::distance(hint.Owner().WorldPosition(), Vector3(100, 50, 0)), 0.0f, 1e-3f);
    // With its target destroyed the hint keeps the last position it had, at x = 100, instead of
    // jumping or failing.
    Destroy(target);
    _engine.Step(0.02, 2);
    EXPECT_NEAR(hint.Owner().WorldPosition().x, 100.0f, 1e-3f);
}

TEST_F(FloatingHints, EffectKindsPlayTheirEmittersAndAParticleTextLastsAsLongAsItsEffect) {
    // Builds a one-shot emitter of 0.1 s that does not start by itself, so any playing seen later
    // was started by a hint. The return type is spelled out because a lambda would otherwise
    // return a copy.
    const auto emitter = [](SceneObject& parent, std::string name) -> ParticleSystem& {
        ParticleSystem& system = parent.CreateChild(std::move(name)).AddComponent<ParticleSystem>();
        system.PlayOnAwake = false;
        system.Looping = false;
        system.Duration = 0.1f;
        return system;
    };

    SceneObject& spriteObject = Box(_manager->Owner(), {0, 0}, {40, 40}, "SpriteHint");
    spriteObject.SetLayer(Layers::kUserInterface);
    spriteObject.AddComponent<CanvasGroup>();
    FloatingSprite& sprite = spriteObject.AddComponent<FloatingSprite>();
    sprite.Text = &Box(spriteObject, {0, 0}, {40, 20}, "Text").AddComponent<Label>();
    sprite.ShowEmitter = &emitter(spriteObject, "Show");
    sprite.HideEmitter = &emitter(spriteObject, "Hide");
    // A looping emitter does not run out by itself, so when it stops below, Release must have
    // stopped it.
    sprite.ShowEmitter->Looping = true;
    Register("sprite", sprite);

    auto* shown = dynamic_cast<FloatingSprite*>(_manager->AddScreen("+5", {30, 40, 0}, "sprite"));
    ASSERT_NE(shown, nullptr);
    // The copy must point at its own child emitter. Sharing the template's would play the effect
    // on the inactive original.
    EXPECT_NE(shown->ShowEmitter.Get(), sprite.ShowEmitter.Get());
    EXPECT_EQ(shown->Text->Text(), "+5");
    EXPECT_EQ(shown->Owner().WorldPosition(), Vector3(30, 40, 0));
    EXPECT_TRUE(shown->ShowEmitter->IsPlaying());
    EXPECT_FALSE(shown->HideEmitter->IsPlaying());
    shown->Release();
    EXPECT_FALSE(shown->ShowEmitter->IsPlaying());
    EXPECT_TRUE(shown->HideEmitter->IsPlaying());

    SceneObject& worldObject = Place({0, 0, 0}, "WorldHint");
    WorldFloatingText& world = worldObject.AddComponent<WorldFloatingText>();
    world.Text = &worldObject.AddComponent<TextRenderer>();
    Register("world", world);
    FloatingHint* placed = _manager->AddScreen("Hello", {5, 6, 0}, "world");
    ASSERT_NE(placed, nullptr);
    // The cast to a reference throws std::bad_cast if the pool hands out another kind of hint.
    EXPECT_EQ(dynamic_cast<WorldFloatingText&>(*placed).Text->Text, "Hello");
    EXPECT_EQ(placed->Owner().WorldPosition(), Vector3(5, 6, 0));

    SceneObject& burstObject = Place({0, 0, 0}, "BurstHint");
    ParticleBasedFloatingText& burst = burstObject.AddComponent<ParticleBasedFloatingText>();
    burst.Text = &burstObject.AddComponent<TextRenderer>();
    burst.Host = &emitter(burstObject, "Host");
    Register("burst", burst);
    FloatingHint* effect = _manager->AddScreen("Boom", {0, 0, 0}, "burst");
    ASSERT_NE(effect, nullptr);
    // The show time is practically endless, so the end of the effect decides when this hint
    // finishes, not the timer.
    EXPECT_GT(effect->ShowTime, 1e30f);
    // Halfway through the 0.1 s effect the hint must still be there; three more steps bring it to
    // 0.2 s.
    _engine.Step(0.05);
    EXPECT_FALSE(effect->IsCompleted());
    _engine.Step(0.05, 3);
    EXPECT_TRUE(effect->IsCompleted());
    EXPECT_EQ(dynamic_cast<ParticleBasedFloatingText&>(*effect).Host->ParticleCount(), 0);
}

TEST_F(FloatingHints, ShowingAndEndingPooledHintsAllocatesNothing) {
    // Four slots for five texts per cycle, so cutting a hint short is measured along with plain
    // reuse.
    Register("text", TextTemplate(), 3, 1);
    const auto cycle = [&] {
        for (int i = 0; i < 5; ++i) _manager->AddScreen("+25", {float(i), 0, 0}, "text");
        // Two seconds outlast the 1 s minimum show time and the fade, so normal endings are part
        // of the cycle as well.
        _engine.Step(0.5, 4);
        _manager->Kill("text");
        _engine.Step(0.02);
    };
    // Two warm-up cycles let buffers grow to their working size before the counter starts.
    cycle();
    cycle();
    Testing::AllocationCounter counter;
    cycle();
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
}  // namespace Mitosa::Tools
