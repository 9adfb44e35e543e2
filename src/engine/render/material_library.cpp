/*
 * Reads XML text into materials and keeps each result under its resource path. Load looks in the
 * cache, then reads the file and hands its text to Parse, which adds one parameter per child
 * element and stops at the first error. Parse only reports through `error`; Load does the logging.
 * Fields in templates go through Load as well, so they share the same cached materials.
 */
#include "engine/render/material_library.h"

#include <pugixml.hpp>

#include <charconv>

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/render/atlas.h"
#include "engine/render/render_world.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/xml_position.h"

namespace Mitosa {

MaterialLibrary& MaterialLibrary::Current() {
    return Services::Get<MaterialLibrary>();
}

MaterialRef MaterialLibrary::Load(std::string_view path) {
    if (const auto cached = _loaded.find(path); cached != _loaded.end()) return cached->second;
    const LoadedText loaded = Resources::Current().ReadText(path, ".xml");
    MaterialRef material;
    if (loaded.Status != ResourceStatus::Loaded) {
        Log::Error("No material asset at \"{}\"", path);
    } else {
        AssetError error;
        // The name is what follows the last slash: "Materials/Glow" gives "Glow". With no slash
        // rfind returns npos, npos + 1 wraps to 0, and the whole path becomes the name.
        material = Parse(loaded.Text, loaded.File.string(), std::string(path.substr(path.rfind('/') + 1)), error);
        if (!material) Log::Error("Broken material asset: {}", error.ToString());
    }
    // A null result is stored too, so a missing or broken asset is neither read nor logged again,
    // and its path stays null in this cache.
    _loaded.emplace(std::string(path), material);
    return material;
}

MaterialRef MaterialLibrary::Parse(std::string_view text, const std::string& file, std::string name,
                                   AssetError& error) {
    // Fills `error` and returns null, so each check below can leave Parse in one statement.
    // `error` is written on failure only.
    const auto fail = [&](std::ptrdiff_t offset, std::string message) {
        error = AssetError{file, XmlPosition::LineOf(text, offset), std::move(message)};
        return nullptr;
    };
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) return fail(parsed.offset, fmt::format("bad XML: {}", parsed.description()));
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "Material") return fail(root.offset_debug(), "the root must be <Material>");
    // pugixml gives an empty string for an absent attribute, so leaving out the shader means
    // Sprite, while a name that is not known is an error.
    const std::string_view shaderName = root.attribute("shader").value();
    const std::optional<ShaderKind> shader = shaderName.empty() ? ShaderKind::Sprite : ShaderByName(shaderName);
    if (!shader) {
        return fail(XmlPosition::AttributeOffset(text, root, "shader"), fmt::format("unknown shader {}", shaderName));
    }
    auto material = std::make_shared<Material>(*shader, std::move(name));
    for (const pugi::xml_node& node : root.children()) {
        if (node.type() != pugi::node_element) continue;
        const std::string_view kind = node.name();
        // These views point into `document`, so they must not outlive this call; the setters get
        // numbers and parsed values instead.
        const std::string_view property = node.attribute("name").value();
        const std::string_view value = node.attribute("value").value();
        if (property.empty()) return fail(node.offset_debug(), fmt::format("<{}> needs a name", kind));
        const int id = Material::PropertyToId(property);
        // `attribute.data()` is used as a C string, so pass only null-terminated text, such as the
        // literals below.
        const auto bad = [&](std::string_view attribute) {
            return fail(XmlPosition::AttributeOffset(text, node, attribute),
                        fmt::format("bad value \"{}\" for {}", node.attribute(attribute.data()).value(), property));
        };
        if (kind == "Float") {
            float number = 0;
            if (!ParseFloats(value, &number, 1)) return bad("value");
            material->SetFloat(id, number);
        } else if (kind == "Int") {
            int number = 0;
            const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), number);
            // from_chars stops at the first character it cannot use: "12px" reads as 12 without a
            // failure, and only the end check rejects it. "2.5" is rejected the same way.
            if (failure != std::errc() || end != value.data() + value.size()) return bad("value");
            material->SetInt(id, number);
        } else if (kind == "Color") {
            const std::optional<Color> color = Color::FromHex(value);
            if (!color) return bad("value");
            material->SetColor(id, *color);
        } else if (kind == "Vector") {
            Vector4 vector(0.0f);
            bool read = false;
            // Tries four numbers, then three, two and one, and stops at the first count that
            // ParseFloats accepts.
            for (int count = 4; count >= 1 && !read; --count) read = ParseFloats(value, &vector.x, count);
            if (!read) return bad("value");
            material->SetVector(id, vector);
        } else if (kind == "Texture") {
            const std::string_view spriteName = node.attribute("sprite").value();
            const Sprite* sprite = RenderWorld::Current().GetAtlas().Find(spriteName);
            if (!sprite) {
                return fail(XmlPosition::AttributeOffset(text, node, "sprite"),
                            fmt::format("no sprite named \"{}\" in the atlas", spriteName));
            }
            // Keeps the sprite's place on the atlas, not the sprite itself; target 0 marks an
            // atlas picture.
            material->SetTexture(id, MaterialTexture{sprite->Uv, 0});
        } else {
            return fail(node.offset_debug(), fmt::format("unknown parameter kind <{}>", kind));
        }
    }
    return material;
}

void MaterialLibrary::RegisterWithTemplates() {
    SceneTypes::Current().RegisterParser<MaterialRef>([](void* field, std::string_view text) {
        MaterialRef& slot = *static_cast<MaterialRef*>(field);
        if (text.empty()) {
            slot = nullptr;
            return true;
        }
        // A failed load leaves the slot null and returns false, while empty text above also gives
        // null but counts as success.
        slot = Current().Load(text);
        return slot != nullptr;
    });
}

}  // namespace Mitosa
