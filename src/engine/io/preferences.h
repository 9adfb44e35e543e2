#pragma once

#include <string>
#include <string_view>

#include "engine/base/json.h"
#include "engine/io/data_folder.h"
#include "engine/io/file_system.h"

namespace Mitosa {

/// Small values kept between runs by key: text, integer, number and flag, in one JSON file of the data folder.
/// Changes are held in memory until `Save` (which the destructor also calls), and the file is always replaced whole,
/// so a crash leaves the last saved set. A damaged file is moved aside under its name followed by ".damaged", with a
/// warning, and the program goes on with defaults. A value read as another kind than it was stored gives the fallback.
class Preferences {
public:
    static constexpr std::string_view kFileName = "prefs.json";
    static constexpr std::string_view kDamagedSuffix = ".damaged";

    /// In the engine's data folder and file system.
    Preferences();
    Preferences(IFileSystem& files, const DataFolder& folder, std::string_view fileName = kFileName);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    /// Also reads an integer.
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    bool GetBool(std::string_view key, bool fallback = false) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetBool(std::string_view key, bool value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the file when something changed. False, after logging, when it could not; the changes stay pending.
    bool Save();

    const Path& FilePath() const { return _path; }

private:
    void Load();
    const Json* Find(std::string_view key) const;
    void Set(std::string_view key, Json value);

    IFileSystem& _files;
    Path _path;
    Json _values = Json::object();
    bool _dirty = false;
    /// Set when a damaged file could not be moved aside: saving over it would lose it.
    bool _mustNotOverwrite = false;
};

}  // namespace Mitosa
