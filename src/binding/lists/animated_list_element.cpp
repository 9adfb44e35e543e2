/*
 * Plays a row's show and hide by firing an animator trigger and then waiting out a set duration.
 * `ShowAsync` and `HideAsync` start `Play` as a routine of the row and hand back a separate task
 * that polls the matching progress flag. The two flags are the shared state: `Play` holds its own
 * up while it waits for the opposite one to fall, and `ResetAnimation` lowers both, which also
 * lets waiting callers go on.
 */
#include "binding/lists/animated_list_element.h"

#include "engine/base/waits.h"
#include "engine/scene/animator/animator.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Binding::Elements {
namespace {

struct Triggers {
    int Played;
    int Immediate;
};

// The names are hashed once, on first use, and shared by all rows.
const Triggers& TriggersOf(bool hide) {
    static const Triggers show{Animator::StringToHash("Show"), Animator::StringToHash("ShowImmediate")};
    static const Triggers hidden{Animator::StringToHash("Hide"), Animator::StringToHash("HideImmediate")};
    return hide ? hidden : show;
}

}  // namespace

void BaseAnimatedListElement::Awake() {
    BaseListElement::Awake();
    _animator = Owner().GetComponent<Animator>();
}

bool BaseAnimatedListElement::CanPlay(bool hide) const {
    Animator* animator = _animator.Get();
    if (!animator || !IsActiveAndEnabled()) return false;
    const Triggers& triggers = TriggersOf(hide);
    // Both triggers must exist although a single play fires just one of them.
    return animator->HasParameter(triggers.Played) && animator->HasParameter(triggers.Immediate);
}

Task<> BaseAnimatedListElement::ShowAsync(bool instant) {
    if (!CanPlay(false) || _showInProgress) return CompletedTask();
    // The routine is started before the wait is made, because the wait polls the flag that `Play`
    // raises.
    StartRoutine(Play(Handle<BaseAnimatedListElement>(this), false, instant));
    return WaitWhilePlaying(Handle<BaseAnimatedListElement>(this), false);
}

Task<> BaseAnimatedListElement::HideAsync(bool instant) {
    if (!CanPlay(true) || _hideInProgress) return CompletedTask();
    StartRoutine(Play(Handle<BaseAnimatedListElement>(this), true, instant));
    return WaitWhilePlaying(Handle<BaseAnimatedListElement>(this), true);
}

void BaseAnimatedListElement::ResetAnimation() {
    // A stopped routine does not reach the line that lowers its flag, so the flags are cleared
    // here.
    _showInProgress = false;
    _hideInProgress = false;
    StopAllRoutines();
}

Task<> BaseAnimatedListElement::Play(Handle<BaseAnimatedListElement> element, bool hide, bool instant) {
    // The routine belongs to the element, so the element lives whenever it runs.
    (hide ? element->_hideInProgress : element->_showInProgress) = true;
    co_await ConditionAwaiter([element, hide] { return hide ? element->_showInProgress : element->_hideInProgress; },
                              FrameStep::Update, {});
    const Triggers& triggers = TriggersOf(hide);
    if (Animator* animator = element->_animator.Get()) {
        animator->SetTrigger(instant ? triggers.Immediate : triggers.Played);
        animator->Update(0);
    }
    // `instant` only picks the trigger; the flag stays up for the full duration either way.
    co_await Delay(hide ? element->HideDuration : element->ShowDuration, {}, TimeKind::Unscaled);
    (hide ? element->_hideInProgress : element->_showInProgress) = false;
}

Task<> BaseAnimatedListElement::WaitWhilePlaying(Handle<BaseAnimatedListElement> element, bool hide) {
    co_await ConditionAwaiter(
        [element, hide] { return element && (hide ? element->_hideInProgress : element->_showInProgress); },
        FrameStep::Update, {});
}

}  // namespace Mitosa::Binding::Elements
