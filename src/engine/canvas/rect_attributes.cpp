/*
 * Turns attributes written as text into settings of an object's rectangle. Each name is registered
 * with a setter that returns nothing on success and a message on failure. The setters parse before
 * they touch the object, so a bad value leaves it unchanged. A stretching anchor preset clears
 * part of the size, so anchor has to be applied before size or inset for those to hold.
 */
#include "engine/canvas/rect_attributes.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_types.h"

namespace Mitosa {
namespace {

// Min and Max are fractions of the parent, with y counting upwards. Where they are equal on an
// axis the rectangle hangs on a point; where they differ it stretches.
struct AnchorPreset {
    std::string_view Name;
    Vector2 Min;
    Vector2 Max;
    Vector2 Pivot;
};

// The pivot lies on the edge or corner the anchors name, so a rectangle at top-left, with pivot
// (0, 1), grows right and down from that corner.
constexpr std::array kAnchorPresets{
    AnchorPreset{"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
    AnchorPreset{"top", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}},
    AnchorPreset{"bottom", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}},
    AnchorPreset{"left", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}},
    AnchorPreset{"right", {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}},
    AnchorPreset{"top-left", {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}},
    AnchorPreset{"top-right", {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}},
    AnchorPreset{"bottom-left", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
    AnchorPreset{"bottom-right", {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}},
    AnchorPreset{"stretch", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}},
    AnchorPreset{"stretch-top", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}},
    AnchorPreset{"stretch-bottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}},
    AnchorPreset{"stretch-middle", {0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}},
    AnchorPreset{"stretch-left", {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}},
    AnchorPreset{"stretch-right", {1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}},
    AnchorPreset{"stretch-center", {0.5f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}},
};

constexpr std::string_view kTwoNumbers = "expects two numbers, \"x y\"";

// Adds the rectangle on first need, so these attributes also work on an object that has none.
// Callers come here only once the value is accepted.
RectTransform& RectOf(SceneObject& object) {
    if (RectTransform* rect = RectTransform::Of(object)) return *rect;
    return object.AddComponent<RectTransform>();
}

std::optional<std::string> SetAnchor(SceneObject& object, std::string_view value) {
    for (const AnchorPreset& preset : kAnchorPresets) {
        if (preset.Name != value) continue;
        RectTransform& rect = RectOf(object);
        rect.SetAnchors(preset.Min, preset.Max);
        rect.SetPivot(preset.Pivot);
        // Along a stretched axis the rectangle fills its band until `size` or `inset` says otherwise.
        Vector2 sizeDelta = rect.SizeDelta();
        // For stretch-top the x anchors 0 and 1 differ, so the width delta becomes 0; both y
        // anchors are 1, so the height stays.
        if (preset.Min.x != preset.Max.x) sizeDelta.x = 0;
        if (preset.Min.y != preset.Max.y) sizeDelta.y = 0;
        rect.SetSizeDelta(sizeDelta);
        return std::nullopt;
    }
    std::array<float, 4> numbers{};
    // Two numbers name one point, used for both anchors; four give the lower left and upper right
    // anchors. The pivot and size are left alone. Trying 2 before 4 relies on ParseFloats refusing
    // text that holds more numbers than asked for.
    if (ParseFloats(value, numbers.data(), 2)) {
        RectOf(object).SetAnchors({numbers[0], numbers[1]}, {numbers[0], numbers[1]});
    } else if (ParseFloats(value, numbers.data(), 4)) {
        RectOf(object).SetAnchors({numbers[0], numbers[1]}, {numbers[2], numbers[3]});
    } else {
        return "expects a place such as \"top-left\" or \"stretch\", or \"x y\" or \"x1 y1 x2 y2\"";
    }
    return std::nullopt;
}

// Taking the setter as a template argument makes a plain function for each property, which is what
// the registration is given.
template <void (RectTransform::*Set)(Vector2)>
std::optional<std::string> SetVector(SceneObject& object, std::string_view value) {
    Vector2 vector;
    // Writes both components through the address of x, so y must follow x directly in memory.
    if (!ParseFloats(value, &vector.x, 2)) return std::string(kTwoNumbers);
    (RectOf(object).*Set)(vector);
    return std::nullopt;
}

std::optional<std::string> SetInset(SceneObject& object, std::string_view value) {
    // Left, top, right, bottom: the order in which one reads the edges.
    std::array<float, 4> edges{};
    if (ParseFloats(value, edges.data(), 1)) {
        edges = {edges[0], edges[0], edges[0], edges[0]};
    } else if (ParseFloats(value, edges.data(), 2)) {
        // "10 20" becomes 10 left and right, 20 top and bottom.
        edges = {edges[0], edges[1], edges[0], edges[1]};
    } else if (!ParseFloats(value, edges.data(), 4)) {
        return "expects \"all\", \"across up\" or \"left top right bottom\"";
    }
    RectTransform& rect = RectOf(object);
    // Inwards is positive at the lower left corner and negative at the upper right. "10 20 30 40"
    // gives a minimum offset of (10, 40) and a maximum of (-30, -20).
    rect.SetOffsetMin({edges[0], edges[3]});
    rect.SetOffsetMax({-edges[2], -edges[1]});
    return std::nullopt;
}

}  // namespace

void RegisterRectAttributes() {
    SceneTypes& types = SceneTypes::Current();
    types.RegisterObjectAttribute("anchor", &SetAnchor);
    types.RegisterObjectAttribute("pivot", &SetVector<&RectTransform::SetPivot>);
    // On a stretched axis this is a difference from the anchored band, not a length: -20 makes the
    // rectangle 20 smaller than the band.
    types.RegisterObjectAttribute("size", &SetVector<&RectTransform::SetSizeDelta>);
    types.RegisterObjectAttribute("offset", &SetVector<&RectTransform::SetAnchoredPosition>);
    types.RegisterObjectAttribute("inset", &SetInset);
}

}  // namespace Mitosa
