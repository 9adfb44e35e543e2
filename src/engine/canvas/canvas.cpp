/*
 * Draws a canvas's tree of graphics and finds which of them lie under a screen point. `Emit` and
 * `Raycast` share one recursive `Walk`, which starts from the groups and masks above the canvas
 * (`StartState`) and hands each live graphic to a visitor with the alpha, blocking and clip that
 * apply there, so drawing and hit testing agree on the order. Canvases join `CanvasSystem` when
 * enabled; its layout step rescales them, rebuilds marked layouts and then raises `LaidOut`. Scale
 * and event camera are read from the root canvas.
 */
#include "engine/canvas/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/base/services.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_types.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout_rebuilder.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {

namespace {

/// What a component is to the walk of a canvas, as bits.
enum CanvasRole : std::uint8_t {
    kDrawn = 1,
    kGroup = 2,
    kMask = 4,
    kNested = 8,
};

/// The role of a component, kept by its type: a type's role never changes, and the walk that every frame makes
/// to draw and to find what is under the pointer then costs a look-up instead of four casts per component.
std::uint8_t RoleOf(const Component& component) {
    struct Recent {
        const std::type_info* Type = nullptr;
        std::uint8_t Role = 0;
    };
    // A few dozen types make up a screen: most look-ups end in this small table in front of the map.
    constexpr std::size_t kRecentSlots = 256;
    constexpr int kAlignmentBits = 4;
    static std::array<Recent, kRecentSlots> recent;
    static std::unordered_map<const std::type_info*, std::uint8_t> roles;

    const std::type_info* type = &typeid(component);
    // The low four address bits are dropped before the modulo: address 0x1230 gives 0x123, which
    // is 291, so slot 35. Two types that share a slot overwrite each other there and fall back to
    // the map.
    Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> kAlignmentBits) % kRecentSlots];
    if (slot.Type == type) return slot.Role;
    auto [known, added] = roles.try_emplace(type, 0);
    // The casts run once per type. Bits are combined, and a type with none is kept as 0, so plain
    // components are not cast again. Whether a component is enabled is not part of its role;
    // callers test that themselves.
    if (added) {
        if (dynamic_cast<const Graphic*>(&component)) known->second |= kDrawn;
        if (dynamic_cast<const CanvasGroup*>(&component)) known->second |= kGroup;
        if (dynamic_cast<const RectMask*>(&component)) known->second |= kMask;
        if (dynamic_cast<const Canvas*>(&component)) known->second |= kNested;
    }
    slot = {type, known->second};
    return known->second;
}

}  // namespace

// What a graphic inherits from the groups and masks over it. `Clip` is in world space and means
// something only while `Clipped` is true, which keeps an empty clip apart from no clip at all.
struct Canvas::WalkState {
    float Alpha = 1.0f;
    bool BlocksRaycasts = true;
    bool Clipped = false;
    Rect Clip;
};

Canvas::Canvas() {
    SortingLayer = SortingLayers::Current().Add("UI");
}

bool Canvas::IsRootCanvas() const {
    // The presence of a canvas above is what counts, not whether it is enabled: switching a parent
    // canvas off does not turn this one into a root.
    for (const SceneObject* above = Owner().Parent(); above; above = above->Parent()) {
        if (above->GetComponent<Canvas>()) return false;
    }
    return true;
}

const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = this;
    // There is no early exit, so the last match, the topmost canvas, wins.
    for (const SceneObject* above = Owner().Parent(); above; above = above->Parent()) {
        if (const Canvas* canvas = above->GetComponent<Canvas>()) root = canvas;
    }
    return *root;
}

const Camera* Canvas::EventCamera() const {
    const Canvas& root = RootCanvas();
    return root.WorldCamera.Get();
}

float Canvas::ScaleFactor() const {
    const Canvas& root = RootCanvas();
    // A reference side of zero or less would spoil the division and logarithm below, so such a
    // canvas gets one pixel per unit.
    if (!root.ScaleWithScreen || root.ReferenceResolution.x <= 0 || root.ReferenceResolution.y <= 0) return 1.0f;
    const Camera* camera = root.WorldCamera.Get();
    const Vector2 pixels = camera ? camera->PixelRect().Size() : Vector2(Screen::Current().Size());
    // Blending in log space keeps the scale fair between a wide and a tall screen.
    const float logWidth = std::log2(pixels.x / root.ReferenceResolution.x);
    const float logHeight = std::log2(pixels.y / root.ReferenceResolution.y);
    // With a 1280x720 reference on 2560x720 pixels the logs are 1 and 0; a match of 0.5 blends
    // them to 0.5, a scale of about 1.41. Width alone would give 2, height alone 1.
    return std::exp2(LerpUnclamped(logWidth, logHeight, Clamp01(root.MatchWidthOrHeight)));
}

void Canvas::Rescale() {
    RectTransform* rect = RectTransform::Of(Owner());
    if (!rect || !IsRootCanvas()) return;
    const float scale = ScaleFactor();
    const Camera* camera = WorldCamera.Get();
    Vector2 pixels = Vector2(Screen::Current().Size());
    Vector2 centre = pixels * 0.5f;
    float unitsPerPixel = 1.0f;
    float z = Owner().LocalPosition().z;
    if (camera) {
        const Rect view = camera->ViewRect();
        pixels = camera->PixelRect().Size();
        centre = view.Center();
        // A view 10 units high over 720 pixels gives about 0.0139 units per pixel, so at scale 1 a
        // canvas 720 units high fills exactly those 10 world units.
        unitsPerPixel = pixels.y > 0 ? view.Height / pixels.y : 1.0f;
        z = camera->Owner().WorldPosition().z + kPlaneDistance;
    }
    const Vector2 size = pixels / scale;
    const Vector3 localScale(unitsPerPixel * scale, unitsPerPixel * scale, 1.0f);
    if (Owner().LocalScale() != localScale) Owner().SetLocalScale(localScale);
    // Anchors come before size and position, which are both measured from them: with the two
    // anchors together at the centre, `SizeDelta` is the whole size.
    if (rect->AnchorMin() != Vector2(0.5f) || rect->AnchorMax() != Vector2(0.5f))
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    if (rect->SizeDelta() != size) rect->SetSizeDelta(size);
    if (rect->AnchoredPosition() != centre) rect->SetAnchoredPosition(centre);
    // Read again because setting the anchored position may have moved x and y; only z is replaced.
    const Vector3 position = Owner().LocalPosition();
    if (position.z != z) Owner().SetLocalPosition({position.x, position.y, z});
}

Canvas::WalkState Canvas::StartState() const {
    WalkState state;
    bool groupsEnded = false;
    // Starts at the parent, since `Walk` applies the canvas's own groups and masks. Going upwards,
    // a group with `IgnoreParentGroups` still counts itself and then ends the groups, while masks
    // go on clipping to the top: alpha 0.5 that ignores its parents, under 0.2, gives 0.5 and not
    // 0.1.
    for (const SceneObject* above = Owner().Parent(); above; above = above->Parent()) {
        for (std::size_t i = 0; i < above->ComponentCount() && !groupsEnded; ++i) {
            const Component& component = above->ComponentAt(i);
            if (!(RoleOf(component) & kGroup) || !component.IsActiveAndEnabled()) continue;
            const auto& group = static_cast<const CanvasGroup&>(component);
            state.Alpha *= group.Alpha;
            state.BlocksRaycasts = state.BlocksRaycasts && group.BlocksRaycasts;
            if (group.IgnoreParentGroups) groupsEnded = true;
        }
        const RectMask* mask = above->GetComponent<RectMask>();
        const RectTransform* rect = RectTransform::Of(*above);
        if (mask && mask->IsActiveAndEnabled() && rect) {
            state.Clip = state.Clipped ? state.Clip.Intersection(rect->WorldBounds()) : rect->WorldBounds();
            state.Clipped = true;
        }
    }
    return state;
}

// `state` is passed by value, so a group or mask affects its own branch and not its siblings.
// `index` is passed by reference and counts on through the whole tree, which makes it the drawing
// order.
template <class Visit>
void Canvas::Walk(const SceneObject& object, WalkState state, int& index, Visit& visit) const {
    if (!object.ActiveInHierarchy()) return;
    const std::size_t count = object.ComponentCount();
    if (&object != &Owner()) {
        // A nested canvas that is switched off hides its branch; one that sorts itself draws it on its own.
        for (std::size_t i = 0; i < count; ++i) {
            const Component& component = object.ComponentAt(i);
            if (!(RoleOf(component) & kNested) || component.IsDestroying()) continue;
            const auto& nested = static_cast<const Canvas&>(component);
            if (!nested.IsActiveAndEnabled() || nested.DrawsItself()) return;
            break;
        }
    }
    std::uint8_t roles = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Component& component = object.ComponentAt(i);
        const std::uint8_t role = RoleOf(component);
        roles |= role;
        if (!(role & (kGroup | kMask)) || !component.IsActiveAndEnabled()) continue;
        if (role & kGroup) {
            const auto& group = static_cast<const CanvasGroup&>(component);
            // Coming down the tree, an ignoring group replaces what was gathered: under alpha 0.5,
            // a group of 0.4 gives 0.2, or 0.4 if it ignores its parents. The clip below is never
            // reset this way.
            state.Alpha = group.IgnoreParentGroups ? group.Alpha : state.Alpha * group.Alpha;
            state.BlocksRaycasts = group.BlocksRaycasts && (group.IgnoreParentGroups || state.BlocksRaycasts);
        } else if (const RectTransform* rect = RectTransform::Of(object)) {
            state.Clip = state.Clipped ? state.Clip.Intersection(rect->WorldBounds()) : rect->WorldBounds();
            state.Clipped = true;
        }
    }
    // A second pass, so that groups and masks take effect on their own object's graphics wherever
    // they stand in the component list.
    if (roles & kDrawn) {
        for (std::size_t i = 0; i < count; ++i) {
            const Component& component = object.ComponentAt(i);
            if (!(RoleOf(component) & kDrawn) || !component.IsActiveAndEnabled()) continue;
            visit(static_cast<const Graphic&>(component), state, index++);
        }
    }
    // Children come after the object's own graphics and so are drawn over them.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(*object.Child(i), state, index, visit);
}

// A canvas that draws with the one above returns false and leaves `bounds` untouched.
bool Canvas::LocalBounds(Rect& bounds) const {
    const RectTransform* rect = RectTransform::Of(Owner());
    if (!DrawsItself() || !rect) return false;
    bounds = rect->GetRect();
    return true;
}

void Canvas::Emit(const glm::mat4&, DrawList& list) const {
    // Nothing moves while the canvas draws: each object's placement is worked out once.
    const std::uint64_t stamp = SceneObject::NewPlacementStamp();
    auto draw = [&list, stamp](const Graphic& graphic, const WalkState& state, int) {
        const Material* material = graphic.GetMaterial().get();
        const Color color =
            graphic.ShownTint() * (material ? material->GetColor(MaterialPropertyNames::Color) : Color::White());
        const float alpha = color.A * state.Alpha;
        if (alpha <= 0.0f) return;
        UiDraw ui;
        ui.ToWorld = graphic.Owner().LocalToWorld(stamp);
        // Points into the walk's state, so it is valid only during this visit: `Populate` must not
        // keep it.
        ui.Clip = state.Clipped ? &state.Clip : nullptr;
        ui.List = &list;
        ui.Material = graphic.GetMaterial().get();
        list.Use(graphic.DrawState());
        if (const Outline* outline = graphic.Owner().GetComponent<Outline>();
            outline && outline->IsActiveAndEnabled()) {
            // Four copies in the outline's colour, pushed out diagonally, under the graphic itself.
            const Color edge = outline->EffectColor;
            // With a graphic's alpha of 0.8 under a group of 0.5, an edge alpha of 0.5 becomes 0.2
            // when it follows the graphic and 0.25 when it follows the groups alone.
            ui.Tint = Color32::From(edge.WithAlpha(edge.A * (outline->UseGraphicAlpha ? alpha : state.Alpha)));
            const glm::mat4 placed = ui.ToWorld;
            for (const Vector2& corner : {Vector2(1, 1), Vector2(1, -1), Vector2(-1, -1), Vector2(-1, 1)}) {
                // The offset is in the graphic's own space, so it turns and scales with it. A
                // distance of (1, -1) times the four corners reaches all four diagonals, whatever
                // its signs.
                ui.ToWorld = glm::translate(placed, Vector3(corner * outline->EffectDistance, 0.0f));
                graphic.Populate(ui);
            }
            ui.ToWorld = placed;
        }
        ui.Tint = Color32::From(color.WithAlpha(alpha));
        graphic.Populate(ui);
    };
    int index = 0;
    Walk(Owner(), StartState(), index, draw);
}

void Canvas::Raycast(Vector2 screenPoint, std::vector<CanvasHit>& hits) const {
    const GraphicRaycaster* raycaster = Owner().GetComponent<GraphicRaycaster>();
    if (!DrawsItself() || !raycaster || !raycaster->IsActiveAndEnabled()) return;
    const Camera* camera = EventCamera();
    const Vector2 world = camera ? camera->ScreenToWorld(screenPoint) : screenPoint;
    auto test = [&](const Graphic& graphic, const WalkState& state, int index) {
        // Cheap tests come first. The walk's alpha is not looked at, so fading a group does not by
        // itself stop hits; `BlocksRaycasts` does.
        if (!graphic.RaycastTarget || !state.BlocksRaycasts) return;
        if (state.Clipped && !state.Clip.Contains(world)) return;
        const RectTransform* rect = graphic.Rectangle();
        Vector2 local;
        if (!rect || !ScreenPointToLocal(*rect, screenPoint, camera, local) || !graphic.Hits(local)) return;
        if (graphic.IsFilteredOut(screenPoint, camera)) return;
        hits.push_back({const_cast<Graphic*>(&graphic), this, SortingLayer, SortingOrder, index, local});
    };
    int index = 0;
    Walk(Owner(), StartState(), index, test);
}

void Canvas::OnEnable() {
    Renderer::OnEnable();
    CanvasSystem::Current().Add(*this);
    // Fits the canvas at once, so it does not wait for the next layout step to get its size.
    Rescale();
}

void Canvas::OnDisable() {
    Renderer::OnDisable();
    // Uses `Find` and a null test because the system may already be gone when a canvas is
    // disabled.
    if (CanvasSystem* system = Services::Find<CanvasSystem>()) system->Remove(*this);
}

CanvasSystem::CanvasSystem() {
    RegisterCanvasTypes();
    FrameLoop::Current().SetHook(LoopSteps::Layout, [this] { Layout(); });
}

CanvasSystem::~CanvasSystem() {
    // The hook holds `this`, so it has to be emptied before the system goes away.
    if (FrameLoop* loop = Services::Find<FrameLoop>()) loop->SetHook(LoopSteps::Layout, {});
}

CanvasSystem& CanvasSystem::Current() {
    return Services::Get<CanvasSystem>();
}

void CanvasSystem::Add(Canvas& canvas) {
    // A canvas is listed once, however often it is added.
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) _canvases.push_back(&canvas);
}

void CanvasSystem::Remove(Canvas& canvas) {
    std::erase(_canvases, &canvas);
}

void CanvasSystem::Layout() {
    // Rescaling comes first so that the rebuild works from the new canvas sizes. The loop iterates
    // the live list, so nothing that `Rescale` sets off may enable or disable a canvas.
    for (Canvas* canvas : _canvases) canvas->Rescale();
    LayoutRebuilder::Current().RebuildMarked();
    LaidOut.Raise();
}

}  // namespace Mitosa
