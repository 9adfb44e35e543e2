// The engine's settings assets: made at run time or read from the assets folder.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/asset_error.h"
#include "engine/scene/settings_asset.h"

namespace Mitosa {

/// One per engine; owns every settings asset until the engine ends. An asset file ("<path>.xml") has one element
/// named after its registered class, whose attributes set the described fields. A file is read once; later loads
/// of the same path return the same instance. A broken file is logged with its file and line and loads as nothing.
class SettingsAssets {
public:
    static SettingsAssets& Current();

    /// A new asset with default values, owned here.
    template <class T>
    T& Create() {
        auto made = std::make_unique<T>();
        T& result = *made;
        _created.push_back(std::move(made));
        return result;
    }

    /// The asset at a resource path, or null when there is none or it is broken.
    SettingsAsset* Load(std::string_view path);
    template <class T>
    T* Load(std::string_view path) {
        return dynamic_cast<T*>(Load(path));
    }
    /// Every asset of class `T` under `folder`, at any depth, in path order.
    template <class T>
    std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> found;
        for (SettingsAsset* asset : LoadFolder(folder)) {
            if (T* match = dynamic_cast<T*>(asset)) found.push_back(match);
        }
        return found;
    }

    /// Reads an asset from text that stands for `file`; the error is returned, not logged.
    std::unique_ptr<SettingsAsset> Parse(std::string_view text, const std::string& file, AssetError& error) const;

private:
    std::vector<SettingsAsset*> LoadFolder(std::string_view folder);

    std::vector<std::unique_ptr<SettingsAsset>> _created;
    /// Null for a path that was looked at and found missing or broken.
    std::map<std::string, std::unique_ptr<SettingsAsset>, std::less<>> _loaded;
};

}  // namespace Mitosa
