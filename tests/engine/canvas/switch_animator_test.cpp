// The switch's controller drives a real knob and track: the knob keeps its place through later layout passes.
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "engine/scene/animator/animator.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {
namespace {

// Builds the objects that the controller's clips move and tint, under a root of their own. The
// names given to the boxes matter if clips look them up, so keep them in step with the controller.
class SwitchAnimatorTest : public Testing::CanvasTest {
protected:
    void SetUp() override {
        Canvas& canvas = MakeCanvas();
        SceneObject& root = Box(canvas.Owner(), {0, 0}, {64, 36}, "Switch");
        _track = &ImageBox(root, {0, 0}, {64, 36}, "Track");
        _knob = RectTransform::Of(ImageBox(root, {0, 0}, {28, 28}, "Knob").Owner());
        _animator = &root.AddComponent<Animator>();
        _animator->Controller = "Animators/Switch";
        _root = &root;
    }

    UIImage* _track = nullptr;
    RectTransform* _knob = nullptr;
    Animator* _animator = nullptr;
    SceneObject* _root = nullptr;
};

TEST_F(SwitchAnimatorTest, PlacesItsKnobFirstThenSlidesItAndTheLayoutKeepsIt) {
    // Set before the first frame, so the animator has shown no state yet and must start in "On" at
    // its end position.
    _animator->SetBool("On", true);
    Frame();
    EXPECT_EQ(_animator->CurrentState().Name, "On") << "the first value is shown without a slide";
    EXPECT_EQ(_knob->AnchoredPosition().x, 16);
    EXPECT_EQ(_track->Tint, *Color::FromHex("#5BE37D"));

    RectTransform::Of(*_root)->SetSizeDelta({66, 36});  // a layout pass after the clip: the knob stays on
    Frame();
    // Reads the local position, which layout computes, and not the anchored one, which the clip
    // writes.
    EXPECT_NEAR(_knob->Owner().LocalPosition().x, 16, 1e-4);

    _animator->SetBool("On", false);
    // Three frames end in the middle of the slide, strictly between 16 and -16; five more bring it
    // to rest.
    Frame(3);
    EXPECT_EQ(_animator->CurrentState().Name, "TurningOff");
    EXPECT_GT(_knob->Owner().LocalPosition().x, -16);
    EXPECT_LT(_knob->Owner().LocalPosition().x, 16);
    Frame(5);
    EXPECT_EQ(_animator->CurrentState().Name, "Off");
    EXPECT_NEAR(_knob->Owner().LocalPosition().x, -16, 1e-4);
    EXPECT_EQ(_track->Tint, *Color::FromHex("#2C5468"));
}

}  // namespace
}  // namespace Mitosa
