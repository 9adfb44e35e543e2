// The component and settings classes that assets may name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/reflection.h"
#include "engine/base/type_registry.h"
#include "engine/scene/component.h"
#include "engine/scene/settings_asset.h"

namespace Mitosa {

struct SettingsType {
    std::string Name;
    const TypeInfo* Reflection = nullptr;
    std::unique_ptr<SettingsAsset> (*Create)() = nullptr;
    void* (*Self)(SettingsAsset&) = nullptr;
};

template <class T>
const SettingsType& SettingsTypeOf() {
    static_assert(std::is_base_of_v<SettingsAsset, T> && std::is_default_constructible_v<T>);
    static const SettingsType type{std::string(TypeInfo::Of<T>().Name()), &TypeInfo::Of<T>(),
                                   []() -> std::unique_ptr<SettingsAsset> { return std::make_unique<T>(); },
                                   [](SettingsAsset& asset) -> void* { return static_cast<T*>(&asset); }};
    return type;
}

/// One per engine. Each layer registers the classes its assets use at start-up, by hand, so that nothing depends
/// on the linker keeping self-registering objects. The classes join the engine's type registry as well.
class SceneTypes {
public:
    static SceneTypes& Current();

    template <class T>
    void RegisterComponent() {
        TypeRegistry::Current().Register<T>();
        const ComponentType& type = ComponentTypeOf<T>();
        _components[type.Name] = &type;
    }
    template <class T>
    void RegisterSettings() {
        TypeRegistry::Current().Register<T>();
        const SettingsType& type = SettingsTypeOf<T>();
        _settings[type.Name] = &type;
    }

    const ComponentType* FindComponent(std::string_view name) const;
    const SettingsType* FindSettings(std::string_view name) const;

private:
    std::map<std::string, const ComponentType*, std::less<>> _components;
    std::map<std::string, const SettingsType*, std::less<>> _settings;
};

enum class FieldStatus : std::uint8_t { Set, UnknownField, BadValue };

/// Sets the described field `name` of `object` (an object of exactly `type`) from text. Besides what the
/// reflection reads, it knows the engine's vectors ("1 2", "1 2 3") and colours ("#RRGGBB").
FieldStatus SetFieldFromText(const TypeInfo& type, void* object, std::string_view name, std::string_view text);

}  // namespace Mitosa

namespace Mitosa {
/// Reads exactly `count` numbers separated by spaces.
bool ParseFloats(std::string_view text, float* values, int count);
}  // namespace Mitosa
