/*
 * Binds a record's mass, nickname and owner to two text labels. Init subscribes to the record and,
 * where the settings allow the label, switches it by a stream that joins the owner with a camera
 * flag; UpdateSortingOrder refreshes those flags. Mass changes are ignored while the mass label is
 * hidden, and the current mass is written when it comes back.
 */
#include "battle/cells/player_controller.h"

#include <charconv>

#include "battle/cells/camera_world_raycaster.h"
#include "engine/scene/scene_object.h"
#include "foundation/rx/operators/combine.h"

namespace Mitosa::Battle {

// The destroy callback and the camera flags are not copied; the flags start as true again.
PlayerController::PlayerController(const PlayerController& other)
    : DeformableController(other), IPlayerCell(other), _nickText(other._nickText), _massText(other._massText) {}

bool PlayerController::IsShown(const TextRenderer* label) {
    return label && label->Owner().ActiveSelf();
}

void PlayerController::Init(std::shared_ptr<Model::CellRecord> record, const CellSettings& settings) {
    InitDeformable(std::move(record), settings);
    // A callback has to be registered after Init, since one set earlier is dropped here.
    OnDestroyed = nullptr;
    Model::CellRecord& cell = *Record();
    if (IsShown(_massText.Get())) SetMass(cell.Mass().Value());
    // A reused view starts as visible, whatever its last use left; UpdateSortingOrder then puts in
    // the measured answer.
    _massVisibleByCamera.SetValue(true);
    _nickVisibleByCamera.SetValue(true);

    cell.Mass().Subscribe([this](std::int32_t mass) { SetMass(mass); }).AddTo(Disposables);
    cell.OwnerName().Subscribe([this](const std::string& nick) { SetNick(nick); }).AddTo(Disposables);
    if (settings.ShowMassText) {
        Rx::CombineLatest(cell.OwnerId().AsObservable(), _massVisibleByCamera.AsObservable(),
                          [](std::int32_t owner, bool visible) { return visible && owner != -1; })
            .Subscribe([this](bool shown) { HideMass(!shown); })
            .AddTo(Disposables);
    } else {
        HideMass(true);
    }
    Rx::CombineLatest(_nickVisibleByCamera.AsObservable(), cell.OwnerId().AsObservable(),
                      [](bool visible, std::int32_t owner) { return visible && owner >= 0; })
        .Subscribe([this](bool shown) { HideNick(!shown); })
        .AddTo(Disposables);
}

void PlayerController::SetMass(int newMass) {
    TextRenderer* label = _massText.Get();
    if (!IsShown(label)) return;
    // The longest 32-bit value, -2147483648, takes 11 characters. to_chars writes no terminator,
    // so the end comes from its returned pointer.
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, newMass);
    label->Text.assign(digits, written.ptr);
}

void PlayerController::SetNick(const std::string& nick) {
    TextRenderer* nickLabel = _nickText.Get();
    // An empty name clears the text and leaves both tints as they were.
    if (nick.empty()) {
        if (nickLabel) nickLabel->Text.clear();
        return;
    }
    if (nickLabel) {
        nickLabel->Text = nick;
        nickLabel->Tint = Color::White();
    }
    if (TextRenderer* massLabel = _massText.Get()) massLabel->Tint = Color::White();
}

void PlayerController::HideMass(bool hide) {
    TextRenderer* label = _massText.Get();
    if (!label || label->Owner().ActiveSelf() == !hide) return;
    label->Owner().SetActive(!hide);
    // Has to follow SetActive, because SetMass skips an inactive label.
    if (!hide) SetMass(Mass());
}

void PlayerController::HideNick(bool hide) {
    TextRenderer* label = _nickText.Get();
    if (!label || label->Owner().ActiveSelf() == !hide) return;
    label->Owner().SetActive(!hide);
}

void PlayerController::UpdateSortingOrder() {
    BaseController::UpdateSortingOrder();
    _massVisibleByCamera.SetValue(CameraWorldRaycaster::IsMassTextVisibleByCameraSize(*this));
    _nickVisibleByCamera.SetValue(CameraWorldRaycaster::IsNickTextVisibleByCameraSize(*this));
}

Vector3 PlayerController::WorldPosition() const {
    return Owner().WorldPosition();
}

void PlayerController::InvokeDestroyCallback() {
    if (OnDestroyed) OnDestroyed(*this);
}

}  // namespace Mitosa::Battle
