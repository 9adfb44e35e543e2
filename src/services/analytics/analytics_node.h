// Reports the start and the end of each battle, and the control settings that it is played with.
#pragma once

#include "core/nodes/node.h"
#include "model/room/game_model.h"
#include "model/room/room_model.h"
#include "storage/game_controls_storage.h"
#include "storage/local_storage.h"

namespace Mitosa::Platform {

/// A battle is the span between the own player record being set and being cleared. The five control properties
/// go before the first battle start of the run and again after any change of the controls.
class AnalyticsNode final : public Core::Node {
public:
    void OnBattleStart();
    void OnBattleEnd();

protected:
    void OnConstruct() override {}
    void OnAfterActivate() override;

private:
    Injected<Model::GameModel> _gameModel;
    Injected<Model::RoomModel> _roomModel;
    Injected<Storage::ILocalStorage> _storage;
    Storage::GameControlsStorage* _settings = nullptr;
    bool _controlsSettingsDirty = true;

    REFLECT_INJECTABLE(AnalyticsNode, (Core::Node), (), (), (_gameModel, _roomModel, _storage))
};

}  // namespace Mitosa::Platform
