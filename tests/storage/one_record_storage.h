// Local storages that hold one record and nothing else, ready at once, for tests of the layers above them.
#pragma once

#include <typeindex>

#include "engine/base/task.h"
#include "storage/game_controls_storage.h"
#include "storage/local_storage.h"
#include "storage/settings_storage.h"

namespace Mitosa::Storage::Testing {

class SettingsOnlyStorage final : public ILocalStorage {
public:
    SettingsStorage Settings;

protected:
    Task<> WhenInitialized() override { return CompletedTask(); }
    GlobalStorageBase* FindStorage(std::type_index type) override {
        return type == typeid(SettingsStorage) ? &Settings : nullptr;
    }
};

class ControlsOnlyStorage final : public ILocalStorage {
public:
    GameControlsStorage Controls;

protected:
    Task<> WhenInitialized() override { return CompletedTask(); }
    GlobalStorageBase* FindStorage(std::type_index type) override {
        return type == typeid(GameControlsStorage) ? &Controls : nullptr;
    }
};

}  // namespace Mitosa::Storage::Testing
