// A list row that plays show and hide animations on its animator.
#pragma once

#include "binding/lists/list_element.h"
#include "engine/base/task.h"
#include "engine/scene/handle.h"

namespace Mitosa {
class Animator;
}

namespace Mitosa::Binding::Elements {

/// Shows and hides through the triggers "Show", "Hide", "ShowImmediate" and "HideImmediate" of its animator. Each
/// lasts `ShowDuration` or `HideDuration` seconds of unscaled time; a hide asked for during a show begins when the
/// show has run out, and the other way round. Without an animator that has the triggers both complete at once, so
/// a list removes such a row without delay. Disabling or destroying the row ends what it plays and clears its flags,
/// so whoever waits on it goes on at its next check.
class BaseAnimatedListElement : public BaseListElement {
public:
    float ShowDuration = 0.5f;
    float HideDuration = 0.5f;

    BaseAnimatedListElement() = default;
    BaseAnimatedListElement(const BaseAnimatedListElement& other)
        : BaseListElement(other), ShowDuration(other.ShowDuration), HideDuration(other.HideDuration) {}
    BaseAnimatedListElement& operator=(const BaseAnimatedListElement&) = delete;

    bool ShowInProgress() const { return _showInProgress; }
    bool HideInProgress() const { return _hideInProgress; }

    /// Completes when the show has played (at once when there is nothing to play or a show already runs).
    Task<> ShowAsync(bool instant);
    Task<> HideAsync(bool instant);
    /// Back to idle: flags cleared and every routine of the row stopped.
    void ResetAnimation();

    REFLECT_CLASS(BaseAnimatedListElement, (BaseListElement), (ShowDuration, HideDuration), (), ())

protected:
    void Awake() override;
    void OnDisable() override { ResetAnimation(); }
    void OnDestroy() override { ResetAnimation(); }

private:
    /// Whether the animator has both triggers of a show (or of a hide).
    bool CanPlay(bool hide) const;
    static Task<> Play(Handle<BaseAnimatedListElement> element, bool hide, bool instant);
    static Task<> WaitWhilePlaying(Handle<BaseAnimatedListElement> element, bool hide);

    Handle<Animator> _animator;
    bool _showInProgress = false;
    bool _hideInProgress = false;
};

/// An animated row for templates.
class CommonAnimatedListElement : public BaseAnimatedListElement {
public:
    REFLECT_CLASS(CommonAnimatedListElement, (BaseAnimatedListElement), (), (), ())
};

}  // namespace Mitosa::Binding::Elements
