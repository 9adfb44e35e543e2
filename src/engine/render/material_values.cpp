/*
 * Numbers parameter names and stores values under those numbers. A name's number is its index in a
 * list that only grows, so numbers stay valid while the table lives. Each setter goes through
 * Slot, which finds or adds the entry and sets its kind; each getter goes through Find and gives
 * nothing when the kind does not suit.
 */
#include "engine/render/material_values.h"

#include "engine/base/services.h"

namespace Mitosa {

// The order must match the `Known` enum, because the index is the number: "_Tiling" sits at index
// 4 and Tiling is 4. The first name outside this list gets 6.
MaterialPropertyNames::MaterialPropertyNames()
    : _names{"_MainTex", "_Color", "_OutlineColor", "_OutlineWidth", "_Tiling", "_Amount"} {}

MaterialPropertyNames& MaterialPropertyNames::Current() {
    return Services::Get<MaterialPropertyNames>();
}

int MaterialPropertyNames::ToId(std::string_view name) {
    for (std::size_t i = 0; i < _names.size(); ++i) {
        if (_names[i] == name) return static_cast<int>(i);
    }
    _names.emplace_back(name);
    return static_cast<int>(_names.size() - 1);
}

// The view points into the table, and a later ToId that adds a name may move the strings, so do
// not keep it.
std::string_view MaterialPropertyNames::Name(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < _names.size() ? std::string_view(_names[std::size_t(id)])
                                                                   : std::string_view();
}

MaterialValues::Entry& MaterialValues::Slot(int id, Kind kind) {
    for (Entry& entry : _entries) {
        if (entry.Id == id) {
            // Resets the whole entry, so nothing of an earlier kind lingers: a colour followed by
            // SetFloat(id, 0.5) leaves {0.5, 0, 0, 0}. Equality compares both Number and Picture,
            // so leftovers would make equal settings differ.
            entry = Entry{id, kind, {}, {}};
            return entry;
        }
    }
    return _entries.emplace_back(Entry{id, kind, {}, {}});
}

const MaterialValues::Entry* MaterialValues::Find(int id) const {
    for (const Entry& entry : _entries) {
        if (entry.Id == id) return &entry;
    }
    return nullptr;
}

void MaterialValues::SetFloat(int id, float value) {
    Slot(id, Kind::Float).Number.x = value;
}

void MaterialValues::SetInt(int id, int value) {
    Slot(id, Kind::Int).Number.x = static_cast<float>(value);
}

void MaterialValues::SetColor(int id, Color value) {
    Slot(id, Kind::Color).Number = {value.R, value.G, value.B, value.A};
}

void MaterialValues::SetVector(int id, Vector4 value) {
    Slot(id, Kind::Vector).Number = value;
}

void MaterialValues::SetTexture(int id, MaterialTexture value) {
    Slot(id, Kind::Texture).Picture = value;
}

std::optional<float> MaterialValues::Float(int id) const {
    const Entry* entry = Find(id);
    if (!entry || (entry->Type != Kind::Float && entry->Type != Kind::Int)) return std::nullopt;
    return entry->Number.x;
}

// Stricter than Float: after SetFloat(id, 2) this gives nothing, while after SetInt(id, 2) Float
// gives 2.
std::optional<int> MaterialValues::Int(int id) const {
    const Entry* entry = Find(id);
    if (!entry || entry->Type != Kind::Int) return std::nullopt;
    return static_cast<int>(entry->Number.x);
}

std::optional<Color> MaterialValues::GetColor(int id) const {
    const Entry* entry = Find(id);
    if (!entry || entry->Type != Kind::Color) return std::nullopt;
    return Color{entry->Number.x, entry->Number.y, entry->Number.z, entry->Number.w};
}

std::optional<MaterialTexture> MaterialValues::Texture(int id) const {
    const Entry* entry = Find(id);
    if (!entry || entry->Type != Kind::Texture) return std::nullopt;
    return entry->Picture;
}

std::optional<Vector4> MaterialValues::AsVector(int id) const {
    const Entry* entry = Find(id);
    if (!entry || entry->Type == Kind::Texture) return std::nullopt;
    return entry->Number;
}

}  // namespace Mitosa
