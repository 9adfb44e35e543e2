// The control options of the battle screen.
#pragma once

#include "foundation/rx/reactive_property.h"
#include "storage/reactive_storage.h"

namespace Mitosa::Storage {

// Holds the on/off control choices as observable fields and supplies what a stored record needs:
// defaults, one merged change signal, and a document to write and to read. `Populate` leaves an
// option alone when the document lacks it, so the defaults have to be taken first.
class GameControlsStorage final : public ReactiveStorageT<GameControlsStorage> {
public:
    Rx::ReactiveProperty<bool> HandBrake{false};
    Rx::ReactiveProperty<bool> FloatingJoystick{false};
    Rx::ReactiveProperty<bool> SwapControls{false};
    Rx::ReactiveProperty<bool> Superfeed{true};
    /// The layout with two action buttons.
    Rx::ReactiveProperty<bool> ControlsV2{false};

    void ResetToDefaults() override;
    Rx::Observable<Rx::Unit> ObserveAnyChange() const override;

    Json ToDocument() const;
    void Populate(const Json& document);

    REFLECT_CLASS(GameControlsStorage, (ReactiveStorageT<GameControlsStorage>), (), (), ())
};

}  // namespace Mitosa::Storage
