// The application's one source of pointer events, offered to the whole tree as `IPointerInput`.
#pragma once

#include <array>
#include <memory>

#include "battle/input/input_sets.h"
#include "core/nodes/facade_node.h"
#include "foundation/rx/reactive_command.h"
#include "foundation/rx/reactive_property.h"
#include "model/facades/pointer_input.h"

namespace Mitosa::Battle {

/// Turns the mouse's left button and five touches into pointer events with a phase and a tap count, tells which
/// pointer is the primary one (the mouse or the first touch) and whether the user interface lies under it, and
/// finds swipes. The root adds it at launch; it runs for the whole life of the application.
class PointerInputNode final : public Core::FacadeNode<Model::IPointerInput>,
                               public Model::IPointerInput,
                               public IInputActionListener {
public:
    static constexpr double MultiTapMaxTime = 0.3;
    static constexpr float SwipeThreshold = 30.0f;
    static constexpr float EarlySwipeThreshold = 50.0f;

    PointerInputNode();
    ~PointerInputNode() override;

    const Rx::IReadOnlyReactiveProperty<Model::PrimaryPointer>& GetPrimaryPointer() const override {
        return _primaryPointer;
    }
    Rx::Observable<Model::SwipeData> Swipe() const override { return _swipe.AsObservable(); }
    Rx::Observable<Model::SwipeData> EagerSwipe() const override { return _eagerSwipe.AsObservable(); }
    Rx::Observable<Model::PointerData> RawPointer() const override { return _rawPointer.AsObservable(); }

    void OnAction(const InputActionContext& context) override;
    /// One notification of pointer `pointerId` (-1 the mouse, 0 to 4 the touches) with its value.
    void OnPointer(const PointerInput& value, int pointerId);

    REFLECT_INJECTABLE(PointerInputNode, (Core::FacadeNode<Model::IPointerInput>), (), (), ())

protected:
    void OnConstruct() override;
    void OnAfterActivate() override;
    void OnAfterDeactivate() override;
    void OnDispose() override;

private:
    struct PointerMeta {
        bool Pressed = false;
        int TapCount = 0;
        double LastTapTime = -1e9;
        Handle<SceneObject> IsOverUIObject;
    };
    struct SwipeMeta {
        bool IsSwiping = false;
        bool IsEagerSwipeFired = false;
        Vector2 SwipePressPosition{0.0f};
    };
    static constexpr std::size_t kSlots = 11;

    Handle<SceneObject> IsOverUI(Vector2 screenPos) const;
    void ProcessSwipe(const Model::PointerData& pointer);
    Model::SwipeData MakeSwipe(const Model::PointerData& pointer, const SwipeMeta& meta) const;

    std::unique_ptr<PointerControls> _controls;
    Rx::ReactiveProperty<Model::PrimaryPointer> _primaryPointer;
    Rx::ReactiveCommand<Model::SwipeData> _swipe;
    Rx::ReactiveCommand<Model::SwipeData> _eagerSwipe;
    Rx::ReactiveCommand<Model::PointerData> _rawPointer;
    std::array<PointerMeta, kSlots> _pointerMeta{};
    std::array<SwipeMeta, kSlots> _swipeMeta{};
    DisposableHandle _swipes;
};

}  // namespace Mitosa::Battle
