/*
 * These bindings apply a value to an object's state: its visibility, sorting order, layout
 * numbers, animator parameters, particles or a slider's maximum. Those that need components or
 * parsed names gather them in Awake or Capture, and later updates work from what was kept. The
 * ones bound to a plain IProperty find its kind by dynamic_cast and ignore kinds they have no use
 * for.
 */
#include "binding/widgets/state_bindings.h"

#include <algorithm>
#include <cstdint>

#include "binding/widgets/image_bindings.h"
#include "binding/widgets/widget_lookup.h"

namespace Mitosa::Core::Bindings::Components {

using namespace Binding;

// Settles how OnValueUpdated will act. The animator is looked up only in Animator mode; in other
// modes, or when the target has none, _targetAnimator gives null and the target is switched on and
// off instead.
void VisibilityBinding::Awake() {
    _animatorInitiated = false;
    _target = OverrideTarget ? OverrideTarget : Handle<SceneObject>(Owner());
    if (Mode == VisibilityBindingModeEnum::Animator && _target) {
        _targetAnimator = _target->GetComponent<Animator>();
        if (Animator* animator = _targetAnimator.Get()) {
            animator->KeepStateOnDisable = true;
            // AnimatorScale stretches time: 2 gives speed 0.5, so the animation takes twice as
            // long. The lower bound keeps a scale of zero from dividing by zero.
            animator->Speed = 1.0f / std::max(AnimatorScale, kMinAnimatorScale);
        }
    }
    BoolBinding::Awake();
}

void VisibilityBinding::OnValueUpdated() {
    const bool visible = BoolValue();
    if (Animator* animator = _targetAnimator.Get()) {
        // Clears the opposite trigger first, since one still pending from an earlier value could
        // otherwise pull the animator back.
        animator->ResetTrigger(visible ? HideHash : ShowHash);
        animator->SetTrigger(visible ? ShowHash : HideHash);
        // The first value is not played at normal pace: the animator is stepped by zero with the
        // trigger set and then moved on by kSettleSeconds at once. Later values animate from
        // there.
        if (!_animatorInitiated) {
            _animatorInitiated = true;
            animator->Update(0);
            animator->Update(kSettleSeconds);
        }
        // With an animator the target is not deactivated here; hiding is left to the animation.
        return;
    }
    if (SceneObject* target = _target.Get()) target->SetActive(visible);
}

void VisibilityAtlasBinding::Awake() {
    _atlases = SplitNames(Atlases);
    BaseBinding::Awake();
}

void VisibilityAtlasBinding::OnValueUpdated() {
    const StringProperty* property = TypedProperty();
    if (!property) return;
    const bool exists =
        AtlasSpriteBinding::FindInAtlases(_atlases, property->Value().value_or(std::string())) != nullptr;
    // Active when the two agree: a missing sprite shows the object if OnSpriteExist is false. An
    // absent text counts as an empty name, which no atlas holds.
    Owner().SetActive(exists == OnSpriteExist);
}

void CanvasSortingOrderBoolBinding::Show(Canvas& canvas, bool value) {
    // The order is counted from AboveOrder, so OrderOnTrue and OrderOnFalse are offsets from it
    // and not final orders.
    canvas.SortingOrder = static_cast<int>(AboveOrder) + (value ? OrderOnTrue : OrderOnFalse);
}

void SortingGroupBinding::Show(SortingGroup& group, IntProperty& property) {
    group.SetSortingOrder(property.Value() + _offset);
}

// Fetches both components, as ParameterType decides on each update which one is written; either
// may be absent.
void LayoutBinding::Awake() {
    _group = Owner().GetComponent<LayoutGroup>();
    _element = Owner().GetComponent<LayoutElement>();
    BaseBinding::Awake();
}

void LayoutBinding::OnValueUpdated() {
    const FloatProperty* property = TypedProperty();
    if (!property) return;
    const float value = property->Value();
    // Spacing belongs to the group and the other parameters to the element, so this case is dealt
    // with before the element is asked for.
    if (ParameterType == LayoutParameterTypeEnum::Spacing) {
        if (LayoutGroup* group = _group.Get()) {
            group->Spacing = value;
            // The value is a plain field, so the layout has to be told of the change; the element
            // below needs the same.
            group->SetDirty();
        }
        return;
    }
    LayoutElement* element = _element.Get();
    if (!element) return;
    switch (ParameterType) {
        case LayoutParameterTypeEnum::MinWidth:
            element->MinWidth = value;
            break;
        case LayoutParameterTypeEnum::MinHeight:
            element->MinHeight = value;
            break;
        case LayoutParameterTypeEnum::PreferredWidth:
            element->PreferredWidth = value;
            break;
        case LayoutParameterTypeEnum::PreferredHeight:
            element->PreferredHeight = value;
            break;
        case LayoutParameterTypeEnum::FlexibleWidth:
            element->FlexibleWidth = value;
            break;
        case LayoutParameterTypeEnum::FlexibleHeight:
            element->FlexibleHeight = value;
            break;
        case LayoutParameterTypeEnum::Spacing:
            break;
    }
    element->SetDirty();
}

void AnimatorParameterBinding::Capture(Animator& animator) {
    // Here -1 means there is nothing to write, either because no name is set or because the
    // animator lacks the parameter. SetParameter returns at once on it.
    _parameterHash = !Parameter.empty() && animator.HasParameter(Parameter) ? Animator::StringToHash(Parameter) : -1;
}

void AnimatorParameterBinding::OnEnable() {
    Animator* animator = Widget();
    // Writes the current value again when the component comes back on, passing true for restoring
    // so that a command is not fired by it.
    if (animator && Property()) SetParameter(*animator, *Property(), true);
}

void AnimatorParameterBinding::SetParameter(Animator& animator, IProperty& property, bool restoring) {
    if (_parameterHash == -1) return;
    if (auto* value = dynamic_cast<BoolProperty*>(&property)) {
        animator.SetBool(_parameterHash, value->Value());
    } else if (auto* number = dynamic_cast<IntProperty*>(&property)) {
        animator.SetInteger(_parameterHash, number->Value());
    } else if (auto* wide = dynamic_cast<LongProperty*>(&property)) {
        // Keeps the low 32 bits, as the animator takes an int: 4294967299 becomes 3.
        animator.SetInteger(_parameterHash, static_cast<int>(static_cast<std::uint32_t>(wide->Value())));
    } else if (auto* real = dynamic_cast<FloatProperty*>(&property)) {
        animator.SetFloat(_parameterHash, real->Value());
    } else if (dynamic_cast<CommandProperty<>*>(&property) && !restoring) {
        animator.SetTrigger(_parameterHash);
    }
}

// A bool both starts and stops the particles, while a command can only start them.
void ParticleEmissionBinding::Show(ParticleSystem& particles, IProperty& property) {
    if (auto* value = dynamic_cast<BoolProperty*>(&property)) {
        if (value->Value()) {
            particles.Play();
        } else {
            particles.Stop();
        }
    } else if (dynamic_cast<CommandProperty<>*>(&property)) {
        particles.Play();
    }
}

void SliderMaxBinding::Awake() {
    WidgetBase::Awake();
    // Once more now that everything on the object has woken, in case the slider set its own range meanwhile.
    OnValueUpdated();
}

// Sets the maximum alone and leaves it as it was for other kinds of property. A float holds whole
// numbers exactly up to 16777216, so 16777217 arrives as 16777216.
void SliderMaxBinding::Show(Slider& slider, IProperty& property) {
    if (auto* number = dynamic_cast<IntProperty*>(&property)) {
        slider.MaxValue = static_cast<float>(number->Value());
    } else if (auto* wide = dynamic_cast<LongProperty*>(&property)) {
        slider.MaxValue = static_cast<float>(wide->Value());
    } else if (auto* real = dynamic_cast<FloatProperty*>(&property)) {
        slider.MaxValue = real->Value();
    }
}

}  // namespace Mitosa::Core::Bindings::Components
