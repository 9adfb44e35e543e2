// Inert views until the cell views are built: they follow their records' places and end at once.
#include "battle/cells/base_controller.h"
#include "battle/cells/base_manual_controller.h"
#include "battle/cells/deformable_controller.h"
#include "battle/cells/mass_controller.h"
#include "battle/cells/movement_predictor.h"
#include "battle/cells/player_controller.h"
#include "battle/cells/virus_controller.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Battle {

// Nothing that is fed to the predictor is stored, so the getters below answer the same whatever
// came before.
void MovementPredictor::Reset(Model::BattleObjectTypeEnum, Vector2, Vector2, float) {}
void MovementPredictor::FeedServerData(const Model::CellRecord::MovementData&, float) {}
void MovementPredictor::FeedPing(float) {}
void MovementPredictor::FeedInput(const InputData&) {}
void MovementPredictor::SetInputPredictionEnabled(bool) {}
void MovementPredictor::FixedTick(float) {}
Vector2 MovementPredictor::PredictPositionNow() const {
    return {};
}
Vector2 MovementPredictor::Inertia() const {
    return {};
}
float MovementPredictor::MaxSpeed() const {
    return 0;
}
Vector2 MovementPredictor::ServerSimulatedVelocity() const {
    return {};
}
Vector2 MovementPredictor::ServerPosition() const {
    return {};
}
double MovementPredictor::Ping() const {
    return 0;
}

const std::shared_ptr<Model::CellRecord>& BaseController::Record() const {
    return _record;
}
CellStateEnum BaseController::State() const {
    return _state;
}
// The record is dropped when the view ends, so the getters need a fallback for a view without one.
std::int32_t BaseController::ObjectId() const {
    return _record ? _record->ObjectId() : 0;
}
// Falls back to -1 where the other numbers fall back to 0, so a view without a record is not taken
// for one owned by id 0.
std::int32_t BaseController::OwnerId() const {
    return _record ? _record->OwnerId().Value() : -1;
}
std::int32_t BaseController::Mass() const {
    return _record ? _record->Mass().Value() : 0;
}
float BaseController::Radius() const {
    return _record ? _record->Radius().Value() : 0.0f;
}
float BaseController::RadiusSqr() const {
    return _record ? _record->RadiusSqr().Value() : 0.0f;
}
Vector3 BaseController::ViewPosition() const {
    return _record ? _record->ViewPosition() : Vector3(0.0f);
}
// The shown place lives in the record, not in the view, so whoever shares the record reads the
// same place. Without a record the write is dropped.
void BaseController::SetViewPosition(Vector3 position) {
    if (_record) _record->SetViewPosition(position);
}
bool BaseController::IsVisible() const {
    return false;
}
void BaseController::FeedPing(float) {}
void BaseController::FeedInput(const InputData&) {}
void BaseController::UpdateSortingOrder() {}
// Copies the record's position every frame without smoothing and overwrites any place set through
// SetViewPosition since the last tick.
void BaseController::Tick(float) {
    if (_record) _record->SetViewPosition(Vector3(_record->Position(), 0.0f));
}
void BaseController::FixedTick(float) {}
// Ends at once, without passing through Destroying. A repeated call does nothing, because the
// state is no longer Normal.
void BaseController::DestroyAnimated() {
    if (_state == CellStateEnum::Normal) DestroyImmediate();
}
// The state changes first, so the callback sees a finished view, and the record goes last, so the
// callback can still read ids and sizes from it. The callback must not start a new use of the
// view, since the reset that follows would drop the new record.
void BaseController::DestroyImmediate() {
    _state = CellStateEnum::Destroyed;
    InvokeDestroyCallback();
    _record.reset();
}
// The record must not be null: it is dereferenced right after the move. The view position is set
// here so that the view has a place before its first tick.
void BaseController::InitBase(std::shared_ptr<Model::CellRecord> record, const CellSettings&) {
    _record = std::move(record);
    _state = CellStateEnum::Normal;
    _record->SetViewPosition(Vector3(_record->Position(), 0.0f));
}

void DeformableController::RemoveNeighbour(const DeformableController&) {}
void DeformableController::Tick(float dt) {
    BaseController::Tick(dt);
}
void DeformableController::FixedTick(float dt) {
    BaseController::FixedTick(dt);
}
void DeformableController::DestroyImmediate() {
    BaseController::DestroyImmediate();
}
void DeformableController::InitDeformable(std::shared_ptr<Model::CellRecord> record, const CellSettings& settings) {
    InitBase(std::move(record), settings);
}

// Clears the callback of the previous use, so the owner has to set OnDestroyed after Init, not
// before.
void PlayerController::Init(std::shared_ptr<Model::CellRecord> record, const CellSettings& settings) {
    InitDeformable(std::move(record), settings);
    OnDestroyed = nullptr;
}
void PlayerController::SetMass(int) {}
void PlayerController::SetNick(const std::string&) {}
void PlayerController::HideNick(bool) {}
void PlayerController::HideMass(bool) {}
void PlayerController::UpdateSortingOrder() {}
// Reads the scene object's place, while ViewPosition reads the record's; the tick here writes only
// the record, so the two can differ.
Vector3 PlayerController::WorldPosition() const {
    return Owner().WorldPosition();
}
void PlayerController::InvokeDestroyCallback() {
    if (OnDestroyed) OnDestroyed(*this);
}

// As with the player view, OnDestroyed has to be set after Init.
void VirusController::Init(std::shared_ptr<Model::CellRecord> record, CellSettings settings) {
    InitDeformable(std::move(record), settings);
    OnDestroyed = nullptr;
}
void VirusController::InvokeDestroyCallback() {
    if (OnDestroyed) OnDestroyed(*this);
}

// Takes the record's position once. The ticks of this class do nothing, so the view stays there
// until SetViewPosition is called.
void BaseManualController::Init(std::shared_ptr<Model::CellRecord> record, const CellSettings&) {
    _record = std::move(record);
    _state = CellStateEnum::Normal;
    _record->SetViewPosition(Vector3(_record->Position(), 0.0f));
}
const std::shared_ptr<Model::CellRecord>& BaseManualController::Record() const {
    return _record;
}
CellStateEnum BaseManualController::State() const {
    return _state;
}
std::int32_t BaseManualController::ObjectId() const {
    return _record ? _record->ObjectId() : 0;
}
float BaseManualController::Radius() const {
    return _record ? _record->Radius().Value() : 0.0f;
}
Vector3 BaseManualController::ViewPosition() const {
    return _record ? _record->ViewPosition() : Vector3(0.0f);
}
void BaseManualController::SetViewPosition(Vector3 position) {
    if (_record) _record->SetViewPosition(position);
}
void BaseManualController::Tick(float) {}
void BaseManualController::FixedTick(float) {}
void BaseManualController::DestroyAnimated() {
    if (_state == CellStateEnum::Normal) DestroyImmediate();
}
// Keeps the same order as BaseController: state, callback, then record, so the callback can still
// read the record.
void BaseManualController::DestroyImmediate() {
    _state = CellStateEnum::Destroyed;
    InvokeDestroyCallback();
    _record.reset();
}

// Does not touch OnDestroyed, unlike the player and virus views, so a callback set before Init
// stays in place.
void MassController::Init(std::shared_ptr<Model::CellRecord> record, const CellSettings& settings) {
    BaseManualController::Init(std::move(record), settings);
}
bool MassController::IsVisible() const {
    return false;
}
void MassController::InvokeDestroyCallback() {
    // The callback is taken out of the member before it runs, so it fires once per assignment and
    // may set a new one while running. The explicit clear is needed because a move alone need not
    // leave the member empty.
    if (auto callback = std::move(OnDestroyed)) {
        OnDestroyed = nullptr;
        callback(*this);
    }
}

}  // namespace Mitosa::Battle
