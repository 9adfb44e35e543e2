// The component and settings classes that assets may name.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/base/reflection.h"
#include "engine/base/type_registry.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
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

/// A described class that settings assets hold inside them, by value or as a list.
struct SettingsPart {
    const TypeInfo* Reflection = nullptr;
    /// The part to fill for one child element: the field itself, or a new last entry of a list.
    void* (*Slot)(void* field) = nullptr;
};

/// Points a `Handle<X>` field at `object`, or at its first component that is an `X`; false when there is none.
using AssignReference = bool (*)(void* field, SceneObject& object);
/// Sets a field of one type from a template's text; false when the text is no such value.
using ParseField = bool (*)(void* field, std::string_view text);

template <class X>
bool AssignHandle(void* field, SceneObject& object) {
    X* target = nullptr;
    if constexpr (std::is_same_v<X, SceneObject>) {
        target = &object;
    } else {
        target = object.GetComponent<X>();
    }
    if (!target) return false;
    *static_cast<Handle<X>*>(field) = Handle<X>(target);
    return true;
}

/// Sets something of an object from one of the object's own attributes in a template. Returns what is wrong with
/// the value, or nothing.
using ObjectAttributeSetter = std::optional<std::string> (*)(SceneObject& object, std::string_view value);

/// One per engine. Each layer registers the classes its assets use at start-up, by hand, so that nothing depends
/// on the linker keeping self-registering objects. The classes join the engine's type registry as well.
class SceneTypes {
public:
    SceneTypes();
    static SceneTypes& Current();

    /// Also lets templates set fields of type `Handle<T>`.
    template <class T>
    void RegisterComponent() {
        TypeRegistry::Current().Register<T>();
        const ComponentType& type = ComponentTypeOf<T>();
        _components[type.Name] = &type;
        RegisterReference<T>();
    }
    /// Lets templates set fields of type `Handle<X>`, for an interface that components implement.
    template <class X>
    void RegisterReference() {
        _references[std::type_index(typeid(Handle<X>))] = &AssignHandle<X>;
    }
    /// Lets templates (and `SetFieldFromText`) set fields of type `T` from text, for a type that the reflection
    /// cannot read.
    template <class T>
    void RegisterParser(ParseField parse) {
        _parsers[std::type_index(typeid(T))] = parse;
    }
    ParseField FindParser(std::type_index fieldType) const;
    template <class T>
    void RegisterSettings() {
        TypeRegistry::Current().Register<T>();
        const SettingsType& type = SettingsTypeOf<T>();
        _settings[type.Name] = &type;
    }

    /// Lets a settings asset hold a `T`, or a `std::vector<T>`, whose fields a child element of the asset's
    /// element sets: `<Android BuildPath="..."/>` for a field `Android`, one element per entry for a list.
    template <class T>
    void RegisterSettingsPart() {
        _settingsParts[std::type_index(typeid(T))] = {&TypeInfo::Of<T>(), [](void* field) -> void* { return field; }};
        _settingsParts[std::type_index(typeid(std::vector<T>))] = {
            &TypeInfo::Of<T>(),
            [](void* field) -> void* { return &static_cast<std::vector<T>*>(field)->emplace_back(); }};
    }
    const SettingsPart* FindSettingsPart(std::type_index fieldType) const;

    /// Lets a layer above give objects attributes of its own, such as a rectangle's anchors. An object's such
    /// attributes are applied after its components, in the order in which they were registered, whatever their
    /// order in the file; registering a name again replaces its setter.
    void RegisterObjectAttribute(std::string name, ObjectAttributeSetter setter);
    /// The setter and its rank in the order, or null.
    const ObjectAttributeSetter* FindObjectAttribute(std::string_view name, int& rank) const;

    const ComponentType* FindComponent(std::string_view name) const;
    const SettingsType* FindSettings(std::string_view name) const;
    /// How to set a field of that type from an object, or null when it is no registered handle.
    AssignReference FindReference(std::type_index fieldType) const;

private:
    struct ObjectAttribute {
        ObjectAttributeSetter Setter;
        int Rank;
    };

    std::map<std::type_index, AssignReference> _references;
    std::map<std::string, ObjectAttribute, std::less<>> _objectAttributes;
    std::map<std::string, const ComponentType*, std::less<>> _components;
    std::map<std::string, const SettingsType*, std::less<>> _settings;
    std::map<std::type_index, ParseField> _parsers;
    std::map<std::type_index, SettingsPart> _settingsParts;
};

enum class FieldStatus : std::uint8_t { Set, UnknownField, BadValue };

/// Sets the described field `name` of `object` (an object of exactly `type`) from text. Besides what the
/// reflection reads, it knows the engine's vectors ("1 2", "1 2 3") and colours ("#RRGGBB"). A private field
/// `_fontSize` is also found as "FontSize", so that templates name every field alike.
FieldStatus SetFieldFromText(const TypeInfo& type, void* object, std::string_view name, std::string_view text);
/// The field a template means by `name`: the described field of that name, or the private one that it names
/// without its underscore.
const FieldInfo* FindTemplateField(const TypeInfo& type, std::string_view name);

}  // namespace Mitosa

namespace Mitosa {
/// Reads exactly `count` numbers separated by spaces.
bool ParseFloats(std::string_view text, float* values, int count);
}  // namespace Mitosa
