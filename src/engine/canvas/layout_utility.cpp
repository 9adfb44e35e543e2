/*
 * Works out what an object asks of the layout by going over its live components. The three sizes
 * share Property, which settles between rival elements, and the preferred size is then raised to
 * the minimum.
 */
#include "engine/canvas/layout_utility.h"

#include <algorithm>
#include <limits>

#include "engine/canvas/layout_interfaces.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {
namespace {

// Given 50 at priority 0, then 30 and 40 at priority 1, the result is 40: the higher priority
// replaces the 50 and the larger of the equals stays.
template <class Read>
float Property(const RectTransform& rect, Read read, float fallback) {
    const SceneObject& owner = rect.Owner();
    float best = fallback;
    // The lowest int lets the first answer replace the fallback even when its priority is
    // negative.
    int bestPriority = std::numeric_limits<int>::min();
    for (std::size_t i = 0; i < owner.ComponentCount(); ++i) {
        const Component& component = owner.ComponentAt(i);
        const auto* element = dynamic_cast<const ILayoutElement*>(&component);
        if (!element || !component.IsActiveAndEnabled()) continue;
        const float value = read(*element);
        // Skipped before its priority is looked at, so a silent element does not hide one of lower
        // priority. Zero is an answer.
        if (value < 0) continue;
        const int priority = element->LayoutPriority();
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (priority == bestPriority) {
            best = std::max(best, value);
        }
    }
    return best;
}

}  // namespace

float LayoutUtility::MinSize(const RectTransform& rect, int axis) {
    return Property(rect, [axis](const ILayoutElement& element) { return element.MinSize(axis); }, 0.0f);
}

float LayoutUtility::PreferredSize(const RectTransform& rect, int axis) {
    const float preferred =
        Property(rect, [axis](const ILayoutElement& element) { return element.PreferredSize(axis); }, 0.0f);
    // The two may come from different components: a minimum of 80 beside a preferred 50 gives 80.
    return std::max(MinSize(rect, axis), preferred);
}

float LayoutUtility::FlexibleSize(const RectTransform& rect, int axis) {
    return Property(rect, [axis](const ILayoutElement& element) { return element.FlexibleSize(axis); }, 0.0f);
}

// One such component is enough; priority plays no part.
bool LayoutUtility::IsIgnored(const RectTransform& rect) {
    const SceneObject& owner = rect.Owner();
    for (std::size_t i = 0; i < owner.ComponentCount(); ++i) {
        const Component& component = owner.ComponentAt(i);
        const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(&component);
        if (ignorer && component.IsActiveAndEnabled() && ignorer->IgnoreLayout()) return true;
    }
    return false;
}

}  // namespace Mitosa
