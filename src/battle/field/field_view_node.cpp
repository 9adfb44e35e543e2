/*
 * Creates the background quad hidden, shows it on activation and gives it the material chosen in
 * the settings. Each tick places the quad from the camera's position, and a move or a new material
 * also updates the pattern's offset. Two switches control visibility: the object's active state
 * follows the node, while the renderer's enabled state follows whether a material was loaded.
 */
#include "battle/field/field_view_node.h"

#include <memory>
#include <utility>

#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/material_library.h"
#include "engine/render/render_world.h"
#include "engine/scene/world.h"
#include "model/config/game_config.h"
#include "storage/settings_storage.h"

namespace Mitosa::Battle {

FieldViewNode::FieldViewNode(Handle<SceneObject> root) : _root(std::move(root)) {}

void FieldViewNode::OnConstruct() {
    RegisterInParent(this);
    auto object = std::make_unique<SceneObject>("FieldView");
    object->SetActive(false);
    object->SetLocalScale(Vector3(kFieldSide));
    object->SetLocalPosition({0.0f, 0.0f, kDepth});
    MeshRenderer& renderer = object->AddComponent<MeshRenderer>();
    renderer.Shape = Mesh::Quad();
    // Drawn only once a background's material is set: a bare quad would be a white sheet over the view.
    renderer.SetEnabled(false);
    _fieldRenderer = &renderer;
    _fieldObj = &World::Current().Add(std::move(object), _root.Get());
}

Task<> FieldViewNode::OnActivate() {
    // This may find no camera yet; the tick looks again until there is one.
    _camera = RenderWorld::Current().MainCamera();
    if (SceneObject* field = _fieldObj.Get()) field->SetActive(true);
    Storage::SettingsStorage* settings = co_await _storage->GetAsync<Storage::SettingsStorage>();
    settings->Background.Subscribe([this](Storage::BackgroundEnum background) { SetBg(background); })
        .AddTo(DeactivateDisposables);
}

// Hides the quad but keeps its material, ready for the next activation.
void FieldViewNode::OnAfterDeactivate() {
    if (SceneObject* field = _fieldObj.Get()) field->SetActive(false);
}

void FieldViewNode::OnDispose() {
    if (SceneObject* field = _fieldObj.Get()) World::Current().Destroy(*field);
}

void FieldViewNode::SetBg(Storage::BackgroundEnum backEnum) {
    MeshRenderer* renderer = _fieldRenderer.Get();
    if (renderer == nullptr) return;
    const Model::BackgroundDatabase::Data* entry =
        Model::GameConfigSingleton::Instance().Backgrounds.GetOrDefault(backEnum);
    MaterialRef material = entry ? MaterialLibrary::Current().Load(entry->Material) : nullptr;
    if (!entry) Log::Error("No background is configured, not even Mitosal: the board has none");
    renderer->SharedMaterial = material;
    // A missing entry or a failed load turns the renderer off, so the previous background does not
    // linger.
    renderer->SetEnabled(material != nullptr);
    // The new material brings its own tiling, and a resting camera would not make the tick refresh
    // the offset.
    ShiftPattern();
}

void FieldViewNode::Tick(float /*deltaTime*/, float /*unscaledDeltaTime*/) {
    SceneObject* field = _fieldObj.Get();
    if (field == nullptr) return;
    if (!_camera) _camera = RenderWorld::Current().MainCamera();
    const Camera* camera = _camera.Get();
    if (camera == nullptr) return;
    const Vector3 eye = camera->Owner().WorldPosition();
    const Vector3 now = field->WorldPosition();
    // With the camera at x = 250 the quad stands at x = 10. Depth is left as it was.
    const Vector3 placed(eye.x / kParallax, eye.y / kParallax, now.z);
    if (placed == now) return;
    field->SetWorldPosition(placed);
    ShiftPattern();
}

// Writes the offset to this renderer's property block, so the shared material stays unchanged for
// its other users. Reading the tiling from the material rather than the block keeps its scale, and
// the quad's position replaces the offset instead of adding up from call to call.
void FieldViewNode::ShiftPattern() {
    MeshRenderer* renderer = _fieldRenderer.Get();
    SceneObject* field = _fieldObj.Get();
    if (renderer == nullptr || field == nullptr || !renderer->SharedMaterial) return;
    const Vector4 tiling = renderer->SharedMaterial->Values()
                               .AsVector(MaterialPropertyNames::Tiling)
                               .value_or(Vector4(1.0f, 1.0f, 0.0f, 0.0f));
    const Vector3 position = field->WorldPosition();
    _patternBlock.SetVector(MaterialPropertyNames::Tiling, Vector4(tiling.x, tiling.y, position.x, position.y));
    renderer->SetPropertyBlock(_patternBlock);
}

}  // namespace Mitosa::Battle
