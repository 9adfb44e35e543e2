// A local storage that holds nothing but the settings, ready at once, for tests of the layers above it.
#pragma once

#include <typeindex>

#include "engine/base/task.h"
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

}  // namespace Mitosa::Storage::Testing
