// The application's one source of pointer events: the mouse and up to five touches.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/enum.h"
#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/base/reflection.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "foundation/rx/observable.h"
#include "foundation/rx/reactive_property.h"

namespace Mitosa::Model {

struct PointerInputConstants {
    static constexpr int LeftMouseInputId = -1;
};

enum class PointerPhaseEnum : std::int32_t { Down = 0, Move = 1, Release = 2 };
REFLECT_ENUM(PointerPhaseEnum, Down, Move, Release)

/// One pointer event.
struct PointerData {
    /// -1 for the mouse, 0 to 4 for touches.
    int InputId = PointerInputConstants::LeftMouseInputId;
    PointerPhaseEnum Phase = PointerPhaseEnum::Down;
    /// Taps of this pointer in the current run of quick taps; 0 for a press on the user interface.
    int TapCount = 0;
    /// The user-interface object under the pointer when it was pressed, or none.
    Handle<SceneObject> IsOverUIObject;
    Vector2 Position{0.0f};
    Vector2 Delta{0.0f};

    bool IsOverUI() const { return static_cast<bool>(IsOverUIObject); }
    /// "PointerData(-1, Down, (1.00, 2.00), (0.00, 0.00), 1)".
    std::string ToString() const;
};

struct PrimaryPointer {
    int InputId = 0;
    Vector2 Position{0.0f};
    /// The user-interface object under the pointer at this event, or none.
    Handle<SceneObject> IsOverUIObject;

    bool IsOverUI() const { return static_cast<bool>(IsOverUIObject); }
    bool operator==(const PrimaryPointer& other) const {
        return InputId == other.InputId && Position == other.Position &&
               IsOverUIObject.Get() == other.IsOverUIObject.Get();
    }
};

enum class SwipeDirection : std::int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };
REFLECT_ENUM(SwipeDirection, Left, Right, Up, Down)

struct SwipeData {
    int PointerId = 0;
    SwipeDirection Direction = SwipeDirection::Down;
    Vector2 Start{0.0f};
    Vector2 End{0.0f};
};

class IPointerInput {
public:
    virtual ~IPointerInput() = default;

    virtual const Rx::IReadOnlyReactiveProperty<PrimaryPointer>& GetPrimaryPointer() const = 0;
    /// One per finished swipe, at release.
    virtual Rx::Observable<SwipeData> Swipe() const = 0;
    /// One per swipe, as soon as the pointer is far enough, else at release.
    virtual Rx::Observable<SwipeData> EagerSwipe() const = 0;
    /// Every pointer event.
    virtual Rx::Observable<PointerData> RawPointer() const = 0;

    Event<const PointerData&> Pressed;
    Event<const PointerData&> Dragged;
    Event<const PointerData&> Released;

    REFLECT_INTERFACE(IPointerInput)
};

}  // namespace Mitosa::Model
