/*
 * Turns text from asset files into field values and keeps the lookup tables that say which class,
 * handle, parser or attribute a name or type stands for. SetFieldFromText is the way in: it finds
 * the field with FindTemplateField, tries the field's own parser, then the built-in types, then
 * the parsers registered in SceneTypes. The Find methods answer an unregistered key with null, so
 * callers decide whether that is an error. Registration has to come before the loads that rely on
 * it.
 */
#include "engine/scene/scene_types.h"

#include <charconv>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/services.h"

namespace Mitosa {

// On failure, the numbers before the bad one are already in `values`: "1 x" with a count of 2
// stores 1 and returns false. Text left over fails too, so "1 2 3" is no pair.
bool ParseFloats(std::string_view text, float* values, int count) {
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < count; ++i) {
        while (at != end && *at == ' ') ++at;
        const auto [stop, error] = std::from_chars(at, end, values[i]);
        if (error != std::errc()) return false;
        at = stop;
    }
    while (at != end && *at == ' ') ++at;
    return at == end;
}

namespace {

bool ParseEngineValue(const FieldInfo& field, void* slot, std::string_view text) {
    // Filling from `x` on needs the vector's members to be consecutive floats.
    if (field.Type == typeid(Vector2)) return ParseFloats(text, &static_cast<Vector2*>(slot)->x, 2);
    if (field.Type == typeid(Vector3)) return ParseFloats(text, &static_cast<Vector3*>(slot)->x, 3);
    if (field.Type == typeid(Color)) {
        const auto color = Color::FromHex(text);
        if (color) *static_cast<Color*>(slot) = *color;
        return color.has_value();
    }
    if (const SceneTypes* types = Services::Find<SceneTypes>()) {
        if (const ParseField parse = types->FindParser(field.Type)) return parse(slot, text);
    }
    return false;
}

}  // namespace

ParseField SceneTypes::FindParser(std::type_index fieldType) const {
    const auto found = _parsers.find(fieldType);
    return found == _parsers.end() ? nullptr : found->second;
}

const SettingsPart* SceneTypes::FindSettingsPart(std::type_index fieldType) const {
    const auto found = _settingsParts.find(fieldType);
    return found == _settingsParts.end() ? nullptr : &found->second;
}

SceneTypes::SceneTypes() {
    RegisterReference<SceneObject>();
    RegisterReference<Component>();
}

AssignReference SceneTypes::FindReference(std::type_index fieldType) const {
    const auto found = _references.find(fieldType);
    return found == _references.end() ? nullptr : found->second;
}

SceneTypes& SceneTypes::Current() {
    return Services::Get<SceneTypes>();
}

void SceneTypes::RegisterObjectAttribute(std::string name, ObjectAttributeSetter setter) {
    const auto found = _objectAttributes.find(name);
    // The rank is read before operator[] can grow the map: the third name gets 2, and a name
    // registered again keeps its old rank.
    const int rank = found != _objectAttributes.end() ? found->second.Rank : static_cast<int>(_objectAttributes.size());
    _objectAttributes[std::move(name)] = {setter, rank};
}

const ObjectAttributeSetter* SceneTypes::FindObjectAttribute(std::string_view name, int& rank) const {
    const auto found = _objectAttributes.find(name);
    if (found == _objectAttributes.end()) return nullptr;
    rank = found->second.Rank;
    return &found->second.Setter;
}

const ComponentType* SceneTypes::FindComponent(std::string_view name) const {
    const auto found = _components.find(name);
    return found == _components.end() ? nullptr : found->second;
}

const SettingsType* SceneTypes::FindSettings(std::string_view name) const {
    const auto found = _settings.find(name);
    return found == _settings.end() ? nullptr : found->second;
}

const FieldInfo* FindTemplateField(const TypeInfo& type, std::string_view name) {
    if (const FieldInfo* field = type.FindField(name)) return field;
    if (name.empty() || name[0] < 'A' || name[0] > 'Z') return nullptr;
    // "FontSize" becomes "_FontSize" and then "_fontSize", as 'F' - 'A' + 'a' is 'f'. A name that
    // starts with a lowercase letter gets no second try.
    std::string hidden = "_" + std::string(name);
    hidden[1] = static_cast<char>(hidden[1] - 'A' + 'a');
    const FieldInfo* field = type.FindField(hidden);
    return field && field->Visibility == Access::Private ? field : nullptr;
}

FieldStatus SetFieldFromText(const TypeInfo& type, void* object, std::string_view name, std::string_view text) {
    const FieldInfo* field = FindTemplateField(type, name);
    // A field with an InjectedType is reported as unknown, so text cannot set it.
    if (!field || field->InjectedType) return FieldStatus::UnknownField;
    void* slot = field->Address(object);
    const bool parsed = field->Parse ? field->Parse(slot, text) : ParseEngineValue(*field, slot, text);
    return parsed ? FieldStatus::Set : FieldStatus::BadValue;
}

}  // namespace Mitosa
