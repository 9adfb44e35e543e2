/*
 * Ties a screen's scene object to its view model. SetModel finds the sibling components and the
 * objects to switch off, then subscribes to the model's state, which from there drives the sounds
 * through SetUIState and the drawing and input through SetCanvasActive. Binding lookups are passed
 * on to the model, and until SetModel has run they find nothing. The subscriptions point back at
 * this canvas and end with it.
 */
#include "ui/manager/ui_canvas.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::UI {

UISoundsEnum CanvasSoundsHelper::ToUISound(CanvasSoundsEnum sound) {
    switch (sound) {
        case CanvasSoundsEnum::WindowOpen:
            return UISoundsEnum::WindowOpen;
        case CanvasSoundsEnum::WindowClose:
            return UISoundsEnum::WindowClose;
        default:
            return UISoundsEnum::None;
    }
}

// The data object is kept between calls and only its sound is written again, so a changed Sound
// takes effect the next time it is played.
const UISoundData& CanvasSoundData::GetData() {
    if (!_data) _data.emplace();
    _data->UISound = CanvasSoundsHelper::ToUISound(Sound);
    return *_data;
}

// Copies only the settings. The model, the component pointers and the subscriptions stay empty, so
// a copy needs its own SetModel call.
UICanvas::UICanvas(const UICanvas& other)
    : Component(other),
      Binding::Base::IBindingTarget(other),
      DeactivateOnClosePaths(other.DeactivateOnClosePaths),
      OpenSoundKind(other.OpenSoundKind),
      CloseSoundKind(other.CloseSoundKind),
      _modelName(other._modelName) {}

UICanvas::~UICanvas() {
    _disposables.DisposeTryCatchAll();
}

void UICanvas::SetModel(UIBaseModel& model) {
    _canvas = Owner().GetComponent<Canvas>();
    _canvasGroup = Owner().GetComponent<CanvasGroup>();
    _raycaster = Owner().GetComponent<GraphicRaycaster>();
    if (!_canvas || !_canvasGroup) Log::Error("{0}: a screen canvas needs a Canvas and a CanvasGroup", Owner().Path());
    OpenSound.Sound = OpenSoundKind;
    CloseSound.Sound = CloseSoundKind;
    DeactivateOnClose.clear();
    // Blank pieces are skipped: "Header, ,Body" gives the two paths Header and Body. A path that
    // finds nothing is logged and the rest still apply.
    for (const std::string& piece : Split(DeactivateOnClosePaths, ",")) {
        const std::string_view path = Trim(piece);
        if (path.empty()) continue;
        if (SceneObject* object = Owner().Find(path)) {
            DeactivateOnClose.emplace_back(object);
        } else {
            Log::Error("{0}: no object at {1} to switch off while closed", Owner().Path(), path);
        }
    }
    // Set before subscribing, because the present state is delivered during Subscribe and
    // SetUIState does nothing without a model.
    _model = &model;
    // The state as it is now, and then each change; `Init` is the launch and counts as neither.
    auto states = model.UIState.Filter([](UIStateEnum state) { return static_cast<int>(state) >= 0; });
    _disposables.Add(states.Subscribe([this](UIStateEnum state) { SetUIState(state); }));
    // Reduces the states to open or closed and drops repeats. Closed, Opening, Opened, Closing,
    // Closed gives false, true, false, so the canvas stays on until its closing animation is over.
    _disposables.Add(states.Map([](UIStateEnum state) { return state != UIStateEnum::Closed; })
                         .DistinctUntilChanged()
                         .Subscribe([this](bool active) { SetCanvasActive(active); }));
}

// Only the halfway states have a sound, so a screen that goes from Init straight to Opened or
// Closed is silent.
void UICanvas::SetUIState(UIStateEnum state) {
    if (!_model) return;
    if (state == UIStateEnum::Opening) _model->UISound.Invoke(OpenSound.GetData());
    if (state == UIStateEnum::Closing) _model->UISound.Invoke(CloseSound.GetData());
}

void UICanvas::SetCanvasActive(bool active) {
    if (_canvas) _canvas->SetEnabled(active);
    if (_canvasGroup) _canvasGroup->BlocksRaycasts = active;
    if (_raycaster) _raycaster->SetEnabled(active);
    for (const Handle<SceneObject>& object : DeactivateOnClose) {
        if (object) object->SetActive(active);
    }
}

void UICanvas::OnEnable() {
    if (auto* rect = Owner().GetComponent<RectTransform>()) rect->Stretch();
}

void UICanvas::OnDestroy() {
    _disposables.DisposeTryCatchAll();
}

DisposableHandle UICanvas::SubscribeOnForceUpdateProperties(std::function<void()> handler) {
    return _onForceUpdateProperties.Subscribe(std::move(handler));
}

Binding::Base::BoundMethod UICanvas::GetMethod(std::string_view name) {
    return _model ? _model->GetMethod(name) : Binding::Base::BoundMethod{};
}

Binding::Base::IProperty* UICanvas::GetProperty(std::string_view name) {
    return _model ? _model->GetProperty(name) : nullptr;
}

bool UICanvas::Editor_HasProperty(std::string_view name) {
    return _model && _model->Editor_HasProperty(name);
}

const std::map<std::string, const FieldInfo*, std::less<>>& UICanvas::Editor_GetPropertiesFlatmap() {
    static const std::map<std::string, const FieldInfo*, std::less<>> none;
    return _model ? _model->Editor_GetPropertiesFlatmap() : none;
}

// Must choose the same object as TargetSelf, since this type describes what that pointer refers
// to.
const TypeInfo& UICanvas::TargetType() const {
    return _model ? _model->TargetType() : *Type().Reflection;
}

void* UICanvas::TargetSelf() {
    return _model ? _model->TargetSelf() : Type().Self(*this);
}

}  // namespace Mitosa::UI
