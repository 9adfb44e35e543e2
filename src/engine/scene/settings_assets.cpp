/*
 * Reads settings assets from XML and keeps the loaded ones by path. Load asks Resources for the
 * text, Parse picks the class by the root element's name and creates it, and ReadElement fills it,
 * calling itself for nested parts. Mistakes travel back as an AssetError with file and line, which
 * Load logs. The classes and parts a file names must be registered in SceneTypes before it is
 * loaded, because the result, null included, is kept under its path.
 */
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

namespace {

/// Sets the fields of `self`, an object of exactly `type`, from the element's attributes, and its parts from the
/// element's children. False, with `error` set, at the first mistake.
bool ReadElement(const pugi::xml_node& element, const TypeInfo& type, void* self, std::string_view text,
                 const std::string& file, AssetError& error) {
    const auto fail = [&](std::ptrdiff_t offset, std::string message) {
        error = AssetError{file, XmlPosition::LineOf(text, offset), std::move(message)};
        return false;
    };
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        switch (SetFieldFromText(type, self, attribute.name(), attribute.value())) {
            case FieldStatus::Set:
                break;
            case FieldStatus::UnknownField:
                return fail(XmlPosition::AttributeOffset(text, element, attribute.name()),
                            fmt::format("{} has no field {}", type.Name(), attribute.name()));
            case FieldStatus::BadValue:
                return fail(
                    XmlPosition::AttributeOffset(text, element, attribute.name()),
                    fmt::format("bad value \"{}\" for {}.{}", attribute.value(), type.Name(), attribute.name()));
        }
    }
    // Children fill parts in document order. For a list field Slot appends an entry, so two
    // elements give two entries; for a field held by value both write to the same part.
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        const FieldInfo* field = FindTemplateField(type, child.name());
        const SettingsPart* part = field ? SceneTypes::Current().FindSettingsPart(field->Type) : nullptr;
        if (!part) return fail(child.offset_debug(), fmt::format("{} has no part {}", type.Name(), child.name()));
        // The pointer from Slot may die when the list grows again, so each entry is filled
        // completely before the next child asks for its slot.
        if (!ReadElement(child, *part->Reflection, part->Slot(field->Address(self)), text, file, error)) return false;
    }
    return true;
}

}  // namespace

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
    // Self gives the address as the concrete class, which the field addresses are computed from. A
    // mistake here drops the half-filled asset.
    if (!ReadElement(root, *type->Reflection, type->Self(*asset), text, file, error)) return nullptr;
    return asset;
}

SettingsAsset* SettingsAssets::Load(std::string_view path) {
    // A null entry counts as cached too, so a missing or broken file is neither read nor logged
    // again.
    if (const auto cached = _loaded.find(path); cached != _loaded.end()) return cached->second.get();
    LoadedText loaded = Resources::Current().ReadText(path, ".xml");
    std::unique_ptr<SettingsAsset> asset;
    if (loaded.Status == ResourceStatus::Loaded) {
        AssetError error;
        asset = Parse(loaded.Text, loaded.File.string(), error);
        if (!asset) Log::Error("Broken settings asset: {}", error.ToString());
    }
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole path becomes the name;
    // "Audio/Music" gives "Music".
    if (asset) asset->_assetName = std::string(path.substr(path.rfind('/') + 1));
    // Taken before the move below empties `asset`.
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
