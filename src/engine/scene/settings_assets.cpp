#include "engine/scene/settings_assets.h"

#include <pugixml.hpp>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/xml_position.h"

namespace Mitosa {
SettingsAssets& SettingsAssets::Current() {
    return Services::Get<SettingsAssets>();
}

std::unique_ptr<SettingsAsset> SettingsAssets::Parse(std::string_view text, const std::string& file,
                                                     AssetError& error) const {
    const auto fail = [&](std::ptrdiff_t offset, std::string message) {
        error = AssetError{file, XmlPosition::LineOf(text, offset), std::move(message)};
        return nullptr;
    };
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) return fail(parsed.offset, fmt::format("bad XML: {}", parsed.description()));
    const pugi::xml_node root = document.document_element();
    const SettingsType* type = SceneTypes::Current().FindSettings(root.name());
    if (!type) return fail(root.offset_debug(), fmt::format("unknown settings class {}", root.name()));
    std::unique_ptr<SettingsAsset> asset = type->Create();
    for (const pugi::xml_attribute& attribute : root.attributes()) {
        switch (SetFieldFromText(*type->Reflection, type->Self(*asset), attribute.name(), attribute.value())) {
            case FieldStatus::Set:
                break;
            case FieldStatus::UnknownField:
                return fail(XmlPosition::AttributeOffset(text, root, attribute.name()),
                            fmt::format("{} has no field {}", type->Name, attribute.name()));
            case FieldStatus::BadValue:
                return fail(XmlPosition::AttributeOffset(text, root, attribute.name()),
                            fmt::format("bad value \"{}\" for {}.{}", attribute.value(), type->Name, attribute.name()));
        }
    }
    return asset;
}

SettingsAsset* SettingsAssets::Load(std::string_view path) {
    if (const auto cached = _loaded.find(path); cached != _loaded.end()) return cached->second.get();
    LoadedText loaded = Resources::Current().ReadText(path, ".xml");
    std::unique_ptr<SettingsAsset> asset;
    if (loaded.Status == ResourceStatus::Loaded) {
        AssetError error;
        asset = Parse(loaded.Text, loaded.File.string(), error);
        if (!asset) Log::Error("Broken settings asset: {}", error.ToString());
    }
    if (asset) asset->_assetName = std::string(path.substr(path.rfind('/') + 1));
    SettingsAsset* result = asset.get();
    _loaded.emplace(std::string(path), std::move(asset));
    return result;
}

std::vector<SettingsAsset*> SettingsAssets::LoadFolder(std::string_view folder) {
    std::vector<SettingsAsset*> found;
    for (const std::string& path : Resources::Current().List(folder, ".xml")) {
        if (SettingsAsset* asset = Load(path)) found.push_back(asset);
    }
    return found;
}

}  // namespace Mitosa
