/*
 * Copies, destroys, names, measures and layers scene objects through free functions that keep no
 * state of their own. Spawning runs in a fixed order: clone, switch off, add to the world, place,
 * then activate. The overlay pair adds and removes a canvas with its raycaster, and the world size
 * of a sprite renderer feeds its pivot fraction.
 */
#include "foundation/util/scene_object_extensions.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/ui_image.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/animator/animator.h"
#include "engine/scene/world.h"
#include "foundation/log/prod.h"

namespace Mitosa::Tools::SceneObjectExtensions {

void Destroy(SceneObject& object) {
    Mitosa::Destroy(object);
}

std::string GetFullPath(const SceneObject& object) {
    return object.Path();
}

std::string GetFullPath(const Component& component) {
    return component.Owner().Path();
}

SceneObject* SpawnObject(const SceneObject* source, const SpawnPlace& place, bool activated) {
    if (!source) return nullptr;
    // The copy is made outside the scene, so nothing in it wakes before it is placed; the source is never touched.
    std::unique_ptr<SceneObject> copy = source->Clone();
    copy->SetActive(false);
    SceneObject& placed = World::Current().Add(std::move(copy), place.Parent);
    if (place.Position) placed.SetWorldPosition(*place.Position);
    if (place.Rotation) {
        // The wanted rotation is in world space but only a local one can be set, so the parent's
        // share is taken out first. With a parent turned 30 degrees about z and 90 wanted, the
        // local rotation is 60. A copy without a parent uses the identity.
        const Quaternion parentRotation = placed.Parent() ? placed.Parent()->WorldRotation() : Quaternion(1, 0, 0, 0);
        placed.SetLocalRotation(glm::inverse(parentRotation) * *place.Rotation);
    }
    if (activated) {
        try {
            placed.SetActive(true);
        } catch (...) {
            Prod::LogException();
        }
    }
    return &placed;
}

int DestroyAllChildren(SceneObject& object) {
    const int count = static_cast<int>(object.ChildCount());
    // Going down from the last index means that a child leaving the list during the loop cannot
    // shift the ones still to be visited.
    for (int i = count - 1; i >= 0; --i) Mitosa::Destroy(*object.Child(static_cast<std::size_t>(i)));
    return count;
}

SceneObject* FirstActiveChild(const SceneObject& object) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (object.Child(i)->ActiveSelf()) return object.Child(i);
    }
    return nullptr;
}

void OverlayOn(SceneObject& object, int order) {
    if (object.GetComponent<Canvas>()) {
        Prod::LogError(object.Name() + " is already on overlay");
        return;
    }
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.OverrideSorting = true;
    canvas.SortingLayer = SortingLayers::Current().Add("UI");
    canvas.SortingOrder = order;
    object.AddComponent<GraphicRaycaster>();
}

void OverlayOff(SceneObject& object) {
    // Either component may be absent, so a call on an object with neither does nothing.
    if (auto* raycaster = object.GetComponent<GraphicRaycaster>()) World::Current().Destroy(*raycaster);
    if (auto* canvas = object.GetComponent<Canvas>()) World::Current().Destroy(*canvas);
}

bool HasParameter(Animator& animator, std::string_view name) {
    const AnimatorController* controller = animator.GetController();
    // The result is an index, so 0 is a valid parameter and only a negative value means not found.
    return controller && controller->FindParameter(name) >= 0;
}

bool HasParameter(Animator& animator, int nameHash) {
    const AnimatorController* controller = animator.GetController();
    return controller && controller->FindParameter(nameHash) >= 0;
}

Vector2 GetWorldSize(const Sprite& sprite) {
    return sprite.WorldSize();
}

Vector2 GetWorldSize(const SpriteRenderer& renderer) {
    const Sprite* sprite = renderer.GetSprite();
    if (!sprite) return Vector2(0.0f);
    const Vector3 scale = renderer.Owner().WorldScale();
    // Only the x and y scale count, and a negative scale carries through as a negative size.
    return sprite->WorldSize() * Vector2(scale.x, scale.y);
}

namespace {
// Divides each axis by itself; a zero divisor gives 0 on that axis alone instead of an infinity or
// NaN.
Vector2 SafeDivide(Vector2 a, Vector2 b) {
    return {b.x != 0 ? a.x / b.x : 0.0f, b.y != 0 ? a.y / b.y : 0.0f};
}
}  // namespace

Vector2 GetPercentPivot(const SpriteRenderer& renderer) {
    const Sprite* sprite = renderer.GetSprite();
    if (!sprite) return Vector2(0.0f);
    const Vector2 pivotPixels = sprite->Pivot * sprite->Size;
    // The world size is turned back into pixels so that both sides share a unit. A pivot of 0.5 on
    // a sprite 100 pixels wide is 50; with a world width of 1, a scale of 2 and 100 pixels per
    // unit the divisor is 200, which gives 0.25.
    return SafeDivide(pivotPixels, GetWorldSize(renderer) * sprite->PixelsPerUnit);
}

Vector2 GetPercentPivot(const UIImage& image) {
    const Sprite* sprite = image.GetSprite();
    const RectTransform* rect = image.Rectangle();
    if (!sprite || !rect) return Vector2(0.0f);
    const Vector2 pivotPixels = sprite->Pivot * sprite->Size;
    // Here the drawn size comes from the rectangle and the image's own pixels per unit, not the
    // sprite's: 50 pivot pixels over a width of 200 at 1 pixel per unit give 0.25.
    return SafeDivide(pivotPixels, rect->SizeDelta() * image.PixelsPerUnit());
}

}  // namespace Mitosa::Tools::SceneObjectExtensions
