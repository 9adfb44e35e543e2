/*
 * Holds settings as one JSON object in memory, read from a file at construction and written back
 * whole. Lookups return the caller's fallback when a key is missing or holds another type. Changes
 * only mark the object dirty; Save, or the destructor, writes it out. A file that cannot be read
 * or parsed is renamed out of the way first, and if that fails, saving is blocked so the file
 * survives.
 */
#include "engine/io/preferences.h"

#include <limits>

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/io/atomic_write.h"

namespace Mitosa {

Preferences::Preferences() : Preferences(CurrentFileSystem(), Services::Get<DataFolder>()) {}

Preferences::Preferences(IFileSystem& files, const DataFolder& folder, std::string_view fileName)
    : _files(files), _path(folder.Root() / fileName) {
    Load();
}

Preferences::~Preferences() {
    CallGuarded([this] {
        if (_dirty) (void)Save();
    });
}

void Preferences::Load() {
    if (!_files.Exists(_path)) return;
    IoResult<std::string> content = _files.ReadFile(_path);
    std::string problem = content.Error;
    if (content) {
        JsonResult parsed = ParseJson(content.Value);
        // Valid JSON such as [1, 2] is refused too, since every lookup needs an object with keys.
        if (parsed && parsed.Value.is_object()) {
            _values = std::move(parsed.Value);
            return;
        }
        problem = parsed ? std::string("it does not hold an object") : parsed.Error;
    }
    const Path aside(_path.string() + std::string(kDamagedSuffix));
    if (IoStatus moved = _files.Rename(_path, aside); !moved) {
        // The damaged file still sits at _path, where the next Save would replace it.
        _mustNotOverwrite = true;
        Log::Error("Preferences {} are damaged ({}) and cannot be moved aside ({}); they will not be saved",
                   _path.string(), problem, moved.Error);
        return;
    }
    Log::Warning("Preferences {} are damaged ({}); kept them as {} and went on with defaults", _path.string(), problem,
                 aside.string());
}

// The pointer leads into _values, so use it before anything is set or deleted.
const Json* Preferences::Find(std::string_view key) const {
    const auto found = _values.find(key);
    return found == _values.end() ? nullptr : &*found;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const Json* value = Find(key);
    return value && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const Json* value = Find(key);
    if (!value || !value->is_number_integer()) return fallback;
    // A hand-edited file may hold numbers that an int cannot.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        return number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(number)
                                                                                     : fallback;
    }
    const auto number = value->get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()
               ? static_cast<int>(number)
               : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const Json* value = Find(key);
    // Whole numbers count as well: a stored 2 is returned as 2.0.
    return value && value->is_number() ? value->get<float>() : fallback;
}

bool Preferences::GetBool(std::string_view key, bool fallback) const {
    const Json* value = Find(key);
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

void Preferences::Set(std::string_view key, Json value) {
    Json& slot = _values[std::string(key)];
    // JSON numbers compare equal across types, so 1 equals 1.0. Without the type test, SetInt(1)
    // over a stored 1.0 would be skipped and GetInt would keep returning its fallback.
    if (slot == value && slot.type() == value.type()) return;
    slot = std::move(value);
    _dirty = true;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, static_cast<double>(value));
}

void Preferences::SetBool(std::string_view key, bool value) {
    Set(key, value);
}

bool Preferences::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
    if (_values.erase(std::string(key)) > 0) _dirty = true;
}

void Preferences::DeleteAll() {
    if (_values.empty()) return;
    _values = Json::object();
    _dirty = true;
}

bool Preferences::Save() {
    // Nothing to write counts as success, even when saving is blocked.
    if (!_dirty) return true;
    if (_mustNotOverwrite) {
        Log::Error("Preferences {} are not saved, to keep the damaged file", _path.string());
        return false;
    }
    if (IoStatus written = WriteFileAtomically(_files, _path, DumpJson(_values, 2)); !written) {
        Log::Error("Cannot save preferences: {}", written.Error);
        return false;
    }
    // Cleared only after a successful write, so a failed save is tried again by the next call or
    // the destructor.
    _dirty = false;
    return true;
}

}  // namespace Mitosa
