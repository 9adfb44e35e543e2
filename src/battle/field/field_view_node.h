// The board's background: one large tiled quad that drifts behind the board as the camera moves.
#pragma once

#include "battle/field/field_view.h"
#include "core/nodes/facade_node.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/handle.h"
#include "storage/background_enum.h"
#include "storage/local_storage.h"

namespace Mitosa::Battle {

/// Shows the background the settings name, from the configuration's database (the `Mitosal` one for a choice that
/// has no entry). While active it places the quad at a twenty-fifth of the camera's position, so the background
/// moves a little slower than the board: a parallax. The tiled pattern moves with the quad.
class FieldViewNode final : public Core::FacadeNode<IFieldView>, public IFieldView {
public:
    /// The quad's side in world units.
    static constexpr float kFieldSide = 5200.0f;
    static constexpr float kDepth = 2.0f;
    /// The background moves by the camera's motion divided by this.
    static constexpr float kParallax = 25.0f;

    /// `root` is the battle's field, under which the quad is made; none puts it at the root of the scene.
    explicit FieldViewNode(Handle<SceneObject> root = {});

    SceneObject* Field() const override { return _fieldObj.Get(); }
    /// Gives the quad the material of that background.
    void SetBg(Storage::BackgroundEnum backEnum);

    void Tick(float deltaTime, float unscaledDeltaTime) override;

protected:
    void OnConstruct() override;
    Task<> OnActivate() override;
    void OnAfterDeactivate() override;
    void OnDispose() override;

private:
    /// Carries the pattern along with the quad's position.
    void ShiftPattern();

    Injected<Storage::ILocalStorage> _storage;
    Handle<SceneObject> _root;
    Handle<SceneObject> _fieldObj;
    Handle<MeshRenderer> _fieldRenderer;
    Handle<Camera> _camera;
    /// Kept, so that shifting the pattern as the camera moves allocates nothing.
    MaterialPropertyBlock _patternBlock;

    REFLECT_INJECTABLE(FieldViewNode, (Core::FacadeNode<IFieldView>, IFieldView), (), (), (_storage))
};

}  // namespace Mitosa::Battle
