// The root of a user interface: scaled to the screen, drawn in one pass over its tree.
#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/handle.h"

namespace Mitosa {

class Graphic;
class RectTransform;
class SceneObject;

/// One graphic under a screen point, with what orders it against the others: the canvas's sorting layer and
/// order, then its place in that canvas's drawing.
struct CanvasHit {
    Graphic* Hit = nullptr;
    const class Canvas* Owner = nullptr;
    int SortingLayer = 0;
    int SortingOrder = 0;
    int DrawIndex = 0;
    /// The point in the graphic's own space.
    Vector2 LocalPoint{0.0f};
};

/// Draws the graphics of its tree, each in its object's sibling order, as one renderer in the sorting layer
/// "UI" at `SortingOrder`. A root canvas sizes its rectangle to the screen: it keeps the reference size's
/// proportions, matching the width or the height or a blend of both (`MatchWidthOrHeight` 0 to 1), and stands
/// in front of its camera, or with none on screen pixels as world units. A canvas under another draws with it,
/// unless it overrides the sorting and draws itself. It takes pointer hits only while a `GraphicRaycaster` is
/// live on its object.
class Canvas : public Renderer {
public:
    static constexpr Vector2 kReferenceResolution{1280.0f, 720.0f};
    /// How far in front of its camera a root canvas stands.
    static constexpr float kPlaneDistance = 10.0f;

    Handle<Camera> WorldCamera;
    bool OverrideSorting = false;
    bool ScaleWithScreen = true;
    Vector2 ReferenceResolution = kReferenceResolution;
    float MatchWidthOrHeight = 0.5f;

    Canvas();
    Canvas(const Canvas&) = default;

    bool IsRootCanvas() const;
    const Canvas& RootCanvas() const;
    /// Root canvases and those that override the sorting draw themselves; the others draw with the one above.
    bool DrawsItself() const { return OverrideSorting || IsRootCanvas(); }
    /// The camera that turns screen points into this canvas's world: the root canvas's, or none.
    const Camera* EventCamera() const;
    /// Screen pixels per canvas unit.
    float ScaleFactor() const;

    /// Fits a root canvas to the screen and its camera; does nothing when nothing changed.
    void Rescale();
    /// Adds every graphic of this canvas's own drawing under `screenPoint` to `hits`, in drawing order.
    void Raycast(Vector2 screenPoint, std::vector<CanvasHit>& hits) const;

    bool LocalBounds(Rect& bounds) const override;
    void Emit(const glm::mat4& toWorld, DrawList& list) const override;

    REFLECT_CLASS(Canvas, (Renderer), (OverrideSorting, ScaleWithScreen, ReferenceResolution, MatchWidthOrHeight), (),
                  ())

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct WalkState;
    template <class Visit>
    void Walk(const SceneObject& object, WalkState state, int& index, Visit& visit) const;
    WalkState StartState() const;
};

/// Lets the canvas on its object take pointer hits while it is live.
class GraphicRaycaster : public Component {
public:
    REFLECT_CLASS(GraphicRaycaster, (Component), (), (), ())

protected:
    /// Starts the event system, so that a canvas that takes hits gets events.
    void OnEnable() override;
};

/// One per engine: the live canvases and the frame's layout step, which fits the root canvases to the screen
/// and then lays out what is marked.
class CanvasSystem {
public:
    CanvasSystem();
    ~CanvasSystem();
    CanvasSystem(const CanvasSystem&) = delete;
    CanvasSystem& operator=(const CanvasSystem&) = delete;

    static CanvasSystem& Current();

    const std::vector<Canvas*>& Canvases() const { return _canvases; }
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    /// Raised at the end of each layout step, for what places itself from the finished layout.
    Event<> LaidOut;

    /// The layout step.
    void Layout();

private:
    std::vector<Canvas*> _canvases;
};

}  // namespace Mitosa
