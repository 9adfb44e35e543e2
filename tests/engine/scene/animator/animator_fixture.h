// Small components for clips to write, and a scene with an animator on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../scene_fixture.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/scene/animator/animation_target.h"
#include "engine/scene/animator/animator.h"
#include "engine/scene/animator/animators.h"

namespace Mitosa::Testing {

/// Stands for the canvas's group: only its alpha.
class CanvasGroup : public Component {
public:
    float Alpha = 1;
    REFLECT_CLASS(CanvasGroup, (Component), (Alpha), (), ())
};

/// Stands for a picture: fields of every kind a clip writes, and a count of the samples that wrote them.
class Image : public Component, public IAnimationTarget {
public:
    Color Color = Color::White();
    Vector2 Offset{0, 0};
    Vector3 Tilt{0, 0, 0};
    int Frame = 0;
    bool Lit = false;
    std::string Sprite;
    int Animated = 0;

    void OnFieldsAnimated() override { ++Animated; }

    REFLECT_CLASS(Image, (Component, IAnimationTarget), (Color, Offset, Tilt, Frame, Lit, Sprite), (), ())
};

/// Ends what a test subscribed to.
struct Subscriptions {
    std::vector<DisposableHandle> Handles;
    void Add(DisposableHandle handle) { Handles.push_back(std::move(handle)); }
    void Dispose() {
        for (const DisposableHandle& handle : Handles) handle.Dispose();
        Handles.clear();
    }
};

class AnimatorTest : public SceneTest {
protected:
    AnimatorTest() {
        _root = &world().ActiveScene().CreateObject("Screen");
        _group = &_root->AddComponent<CanvasGroup>();
        _animator = &_root->AddComponent<Animator>();
    }
    /// The test's controller ends before the engine, so the animator lets go of it first.
    ~AnimatorTest() override { _animator->SetController(nullptr); }

    /// Gives the animator a controller read from `text`, which the test keeps.
    void Use(std::string_view text) {
        AssetError error;
        _controller = AnimatorController::Parse(text, "Test.xml", error);
        ASSERT_TRUE(_controller) << error.ToString();
        _animator->SetController(_controller.get());
    }

    std::string State() const { return std::string(_animator->CurrentState().Name); }
    std::size_t Awake() const { return Animators::Current().AwakeCount(); }

    std::unique_ptr<AnimatorController> _controller;
    SceneObject* _root = nullptr;
    CanvasGroup* _group = nullptr;
    Animator* _animator = nullptr;
};

}  // namespace Mitosa::Testing
