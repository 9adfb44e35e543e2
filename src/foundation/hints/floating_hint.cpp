/*
 * Carries a hint from Show to its return. Show resets and activates it, and LateUpdate counts
 * ShowTime down, calls Release at zero and ticks the active behaviours. Release starts the fade
 * unless a behaviour blocks it; ForceComplete deactivates the object and puts it back under the
 * parent noted in Awake. The text classes fill in a label first and then use the same path.
 */
#include "foundation/hints/floating_hint.h"

#include <algorithm>
#include <utility>

#include "engine/base/frame_time.h"
#include "engine/base/services.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/animator/animator.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Tools {

namespace {

/// The running engine's makers of behaviours that hints add on request.
struct BehaviourMakers {
    // Shared by the hints through Services; registering a type again replaces its maker.
    std::unordered_map<std::type_index, FloatingHint::BehaviourMaker> Makers;
};

Vector3 Map(const Camera* from, const Camera* to, Vector3 position) {
    // A missing camera stands for one that shows screen pixels as world units.
    const Vector2 screen = from ? from->WorldToScreen(position) : Vector2(position);
    // The depth takes no part in the mapping and is handed through unchanged.
    const Vector2 world = to ? to->ScreenToWorld(screen) : screen;
    return {world, position.z};
}

/// Moves an object to `local` in its parent's space. A rectangle places its object from its anchored position,
/// so that is what moves; its z is the object's own.
void PlaceLocal(SceneObject& object, Vector3 local) {
    if (RectTransform* rect = RectTransform::Of(object)) {
        // The anchored position moves by the same amount as the local one: from local (10, 0) to
        // (25, 5), an anchored (3, 4) becomes (18, 9).
        const Vector2 shift = Vector2(local) - Vector2(object.LocalPosition());
        rect->SetAnchoredPosition(rect->AnchoredPosition() + shift);
    }
    object.SetLocalPosition(local);
}

void PlaceInWorld(SceneObject& object, Vector3 world) {
    // Undoes the parent's whole transform; without a parent, local and world space are the same.
    const glm::mat4 toParent = object.Parent() ? glm::inverse(object.Parent()->LocalToWorld()) : glm::mat4(1.0f);
    PlaceLocal(object, Vector3(toParent * glm::vec4(world, 1.0f)));
}

}  // namespace

void FloatingHint::RegisterFTConstructor(std::type_index type, BehaviourMaker maker) {
    Services::Get<BehaviourMakers>().Makers[type] = std::move(maker);
}

// Returns null when the type has no maker or the maker yields nothing. The hint owns what is made,
// and the pointer stays valid when the list grows, because the list holds pointers to the
// behaviours.
IFTBehaviour* FloatingHint::MakeBehaviour(std::type_index type) {
    auto& makers = Services::Get<BehaviourMakers>().Makers;
    const auto found = makers.find(type);
    if (found == makers.end() || !found->second) return nullptr;
    std::unique_ptr<IFTBehaviour> made = found->second(*this);
    if (!made) return nullptr;
    _behaviours.push_back(std::move(made));
    return _behaviours.back().get();
}

// The order here is the order in which LateUpdate ticks. The animator and fader behaviours exist
// only beside their components, while the world position one is added regardless, so LockTransform
// has something to find.
void FloatingHint::Awake() {
    _origin = Owner().Parent();
    _behaviours.reserve(kBehaviourRoom);
    if (Owner().GetComponent<Animator>()) _behaviours.push_back(std::make_unique<FTAnimator>(*this));
    if (Owner().GetComponent<CanvasGroup>()) _behaviours.push_back(std::make_unique<FTFader>(*this));
    _behaviours.push_back(std::make_unique<FTWorldPosition>(*this));
}

FloatingHint& FloatingHint::Show(float showTime, bool sendBack) {
    // Clears the marks of an earlier run; ForceComplete would otherwise return at once on a reused
    // hint.
    _released = _completed = false;
    KeepAlive = false;
    ShowTime = showTime;
    if (sendBack) {
        Owner().SetAsFirstSibling();
    } else {
        Owner().SetAsLastSibling();
    }
    Owner().SetActive(true);
    for (const auto& behaviour : _behaviours) behaviour->Reset();
    return *this;
}

FloatingHint& FloatingHint::Show(Vector3 position, float showTime) {
    // Placed before it is activated, so the hint does not become active at its old position.
    PlaceInWorld(Owner(), position);
    return Show(showTime, false);
}

void FloatingHint::Release() {
    // The callback is taken out before it runs, so it fires once even if it calls Release itself.
    if (OnReleasing) std::exchange(OnReleasing, nullptr)(*this);
    _released = true;
    OnRelease();
    for (const auto& behaviour : _behaviours) {
        // One blocking behaviour is enough to leave out the fade below.
        if (behaviour->IsBlockingRelease()) return;
    }
    SetAnimationMode(FloatingAnimateModes::Fader);
}

void FloatingHint::ForceComplete() {
    if (_completed) return;
    // Set before the callback, so a ForceComplete from inside it does nothing.
    _released = _completed = true;
    // Runs while the object is still active and in place, so the callback can read where the hint
    // ended.
    if (OnComplete) std::exchange(OnComplete, nullptr)(*this);
    Owner().SetActive(false);
    ReturnToOrigin();
    // Drops a callback that never fired, so it cannot go off in the next use of the hint.
    OnReleasing = nullptr;
    OnComplete = nullptr;
}

FloatingHint& FloatingHint::SetShowTime(float seconds) {
    ShowTime = seconds;
    return *this;
}

FloatingHint& FloatingHint::SetKeepAlive() {
    KeepAlive = true;
    return *this;
}

FloatingHint& FloatingHint::SetAnimationMode(FloatingAnimateModes mode) {
    switch (mode) {
        case FloatingAnimateModes::Animator:
            // A hint without an animator falls back to its fader; LaunchAnimator has no such
            // fallback.
            if (FTAnimator* animator = Find<FTAnimator>()) {
                animator->Launch();
            } else if (FTFader* fader = Find<FTFader>()) {
                fader->Launch();
            }
            break;
        case FloatingAnimateModes::Fader:
            if (FTFader* fader = Find<FTFader>()) fader->Launch();
            break;
        case FloatingAnimateModes::Custom:
            break;
    }
    return *this;
}

FloatingHint& FloatingHint::LaunchAnimator(float speed) {
    if (FTAnimator* animator = Find<FTAnimator>()) {
        animator->Speed = speed;
        animator->Launch();
    }
    return *this;
}

FloatingHint& FloatingHint::LockTransform(SceneObject& target) {
    if (FTWorldPosition* follower = Find<FTWorldPosition>()) {
        follower->Track(target);
        follower->Launch();
    }
    return *this;
}

// Leaves the noted origin alone, so ReturnToOrigin still goes back to the parent from Awake. The
// hint lands at the new parent's zero point with unit scale and no rotation.
FloatingHint& FloatingHint::AttachTo(SceneObject& parent) {
    SceneObject& own = Owner();
    own.SetParent(&parent, false);
    PlaceLocal(own, Vector3(0.0f));
    own.SetLocalScale(Vector3(1.0f));
    own.SetLocalRotation(Quaternion(1, 0, 0, 0));
    return *this;
}

void FloatingHint::ReturnToOrigin() {
    SceneObject& own = Owner();
    // If the origin is gone, the hint keeps its present parent and only its local placement is
    // reset.
    if (SceneObject* origin = _origin.Get()) own.SetParent(origin, false);
    PlaceLocal(own, Vector3(0.0f));
    own.SetLocalScale(Vector3(1.0f));
    own.SetLocalRotation(Quaternion(1, 0, 0, 0));
}

void FloatingHint::MoveInWorld(Vector3 position) {
    PlaceInWorld(Owner(), WorldToScreen(position));
}

Vector3 FloatingHint::WorldToScreen(Vector3 position) const {
    return Map(WorldCamera.Get(), UiCamera.Get(), position);
}

Vector3 FloatingHint::WorldToScreenVector(Vector3 vector) const {
    // Subtracting the image of the zero point leaves out the cameras' offset: if x = 2 maps to
    // 1160 and 0 maps to 960, the vector is 200 long.
    return WorldToScreen(vector) - WorldToScreen(Vector3(0.0f));
}

Vector3 FloatingHint::TransformToScreen(const SceneObject& source) const {
    // The position of a rectangle is taken as canvas space already, so it skips the cameras.
    if (RectTransform::Of(source)) return source.WorldPosition();
    return WorldToScreen(source.WorldPosition());
}

void FloatingHint::LateUpdate() {
    // Zero or less means no countdown: the hint then stays until something else releases it.
    if (ShowTime > 0) {
        ShowTime -= static_cast<float>(FrameTime::Current().UnscaledDeltaTime);
        if (ShowTime <= 0) {
            // Zeroed before Release, so a new ShowTime set by its callback is kept.
            ShowTime = 0;
            Release();
        }
    }
    // A behaviour may complete the hint, which deactivates it but keeps the list as it is.
    for (std::size_t i = 0; i < _behaviours.size(); ++i) {
        if (_behaviours[i]->IsActive()) _behaviours[i]->Tick();
    }
    // Comes after the behaviours, so a custom move has the last word on the position; returning
    // true ends the hint.
    if (OnCustomMove && OnCustomMove(*this)) ForceComplete();
}

void FloatingText::Show(std::string_view text, Vector3 position, float showTime) {
    if (Label* label = Text.Get()) label->SetText(std::string(text));
    FloatingHint::Show(position, showTime);
    // Needs the new text and position in place, because both go into the measurement.
    if (ScreenBound) KeepOnScreen();
}

void FloatingText::KeepOnScreen() {
    const Label* label = Text.Get();
    const RectTransform* rect = label ? label->Rectangle() : nullptr;
    const SceneObject* bound = ScreenBound.Get();
    if (!rect || !bound) return;
    const Vector2 size{label->PreferredSize(0), label->PreferredSize(1)};
    const Vector2 screen = Vector2(Screen::Current().Size());
    // The lower left corner of the text: the pivot is the fraction of the size that lies before
    // the position.
    const Vector2 corner = Vector2(bound->WorldPosition()) - size * rect->Pivot();
    Vector2 shift{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        // The largest corner coordinate that still fits: on a screen 1000 wide, a text of 200 has
        // room 800, so a corner at 850 shifts by -50 and one at -30 by 30.
        const float room = screen[axis] - size[axis];
        if (corner[axis] > room) {
            shift[axis] = room - corner[axis];
        } else if (corner[axis] < 0) {
            shift[axis] = -corner[axis];
        }
    }
    if (shift != Vector2(0.0f)) PlaceInWorld(Owner(), Owner().WorldPosition() + Vector3(shift, 0.0f));
}

void ScreenFloatingText::Show(std::string_view text, Vector3, float showTime) {
    if (Label* label = Text.Get()) label->SetText(std::string(text));
    // The position passed in is ignored: the hint goes to the world's zero point and is not
    // checked against the screen's edges.
    FloatingHint::Show(Vector3(0.0f), showTime);
}

}  // namespace Mitosa::Tools
