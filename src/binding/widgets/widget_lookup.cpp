#include "binding/widgets/widget_lookup.h"

#include <limits>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/canvas/label.h"
#include "engine/canvas/sdf_label.h"
#include "engine/render/material_library.h"
#include "engine/render/render_world.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_types.h"

namespace Mitosa::Core::Bindings::Components {

bool ParseItem(std::string_view text, Color& item) {
    const std::optional<Color> color = Color::FromHex(text);
    if (color) item = *color;
    return color.has_value();
}

bool ParseItem(std::string_view text, std::string& item) {
    item = std::string(text);
    return true;
}

bool ParseItem(std::string_view text, Vector3& item) {
    return ParseFloats(text, &item.x, 3);
}

template <class Item>
std::vector<ValueRow<Item>> ParseValueRows(std::string_view text, std::string_view where) {
    std::vector<ValueRow<Item>> rows;
    for (const std::string& piece : Split(text, ";")) {
        const std::string_view row = Trim(piece);
        if (row.empty()) continue;
        const auto colon = row.find(':');
        ValueRow<Item> parsed;
        const std::optional<long long> value =
            colon == std::string_view::npos ? std::nullopt : ParseInteger(Trim(row.substr(0, colon)));
        const bool fits =
            value && *value >= std::numeric_limits<int>::min() && *value <= std::numeric_limits<int>::max();
        if (!fits || !ParseItem(Trim(row.substr(colon + 1)), parsed.Shown)) {
            Log::Error("{}: cannot read the row \"{}\"", where, row);
            continue;
        }
        parsed.Value = static_cast<int>(*value);
        rows.push_back(std::move(parsed));
    }
    return rows;
}

template std::vector<ValueRow<Color>> ParseValueRows<Color>(std::string_view, std::string_view);
template std::vector<ValueRow<std::string>> ParseValueRows<std::string>(std::string_view, std::string_view);
template std::vector<ValueRow<Vector3>> ParseValueRows<Vector3>(std::string_view, std::string_view);

const Sprite* FindSprite(std::string_view name) {
    if (name.empty()) return nullptr;
    return RenderWorld::Current().GetAtlas().Find(name);
}

MaterialRef FindMaterial(std::string_view path) {
    if (path.empty()) return nullptr;
    return MaterialLibrary::Current().Load(path);
}

Material& OwnMaterial(Graphic& graphic, std::weak_ptr<Material>& own) {
    MaterialRef material = graphic.GetMaterial();
    if (!material || material != own.lock()) {
        material = material ? material->Instantiate() : std::make_shared<Material>();
        own = material;
        graphic.SetMaterial(material);
    }
    return *material;
}

void CheckSpriteName(std::string_view name, std::string_view where) {
    if (!name.empty() && !FindSprite(name)) Log::Error("{}: no sprite \"{}\"", where, name);
}

void CheckMaterialName(std::string_view path, std::string_view where) {
    if (!path.empty() && !FindMaterial(path)) Log::Error("{}: no material \"{}\"", where, path);
}

TextGraphic* FindLabel(const SceneObject& object) {
    if (TextGraphic* label = object.GetComponent<Label>()) return label;
    return object.GetComponent<SdfLabel>();
}

std::vector<std::string> SplitNames(std::string_view text) {
    std::vector<std::string> names;
    for (std::string& piece : Split(text, ", ")) {
        if (!piece.empty()) names.push_back(std::move(piece));
    }
    return names;
}

}  // namespace Mitosa::Core::Bindings::Components
