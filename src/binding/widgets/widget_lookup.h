// The tables that the widget bindings pick from: rows keyed by an integer, sprites and materials by name.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/canvas/graphic.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace Mitosa {
class SceneObject;
class TextGraphic;
}  // namespace Mitosa

namespace Mitosa::Core::Bindings::Components {

/// One row of a lookup: what to show for `Value`.
template <class Item>
struct ValueRow {
    int Value = 0;
    Item Shown{};
};

/// Reads an item of a row from its text; false when it is none.
bool ParseItem(std::string_view text, Color& item);
bool ParseItem(std::string_view text, std::string& item);
bool ParseItem(std::string_view text, Vector3& item);

/// Reads rows written "value:item; value:item" (a colour as #RRGGBB or #RRGGBBAA, a sprite or material by name, a
/// scale as "x y z"). A row that cannot be read is logged as an error with `where` and left out.
template <class Item>
std::vector<ValueRow<Item>> ParseValueRows(std::string_view text, std::string_view where);

/// The integer lookup. The rows are expected in ascending order of value. A value outside them gives the first or
/// last row with `useBoundaryValues`, else `fallback`; inside them, the first row equal to it. Null means that
/// nothing changes: no rows, no equal row, or no fallback.
template <class Item>
const Item* LookupRow(const std::vector<ValueRow<Item>>& rows, int value, bool useBoundaryValues,
                      const Item* fallback) {
    if (rows.empty()) return nullptr;
    if (value < rows.front().Value) return useBoundaryValues ? &rows.front().Shown : fallback;
    if (value > rows.back().Value) return useBoundaryValues ? &rows.back().Shown : fallback;
    for (const ValueRow<Item>& row : rows) {
        if (row.Value == value) return &row.Shown;
    }
    return nullptr;
}

/// The sprite of that name on the running engine's atlas; null for an empty or unknown name.
const Sprite* FindSprite(std::string_view name);
/// The material asset at that resource path ("Materials/Glow"), shared with everything that names it; null for an
/// empty path, or a missing or broken asset (which the material library logs once).
MaterialRef FindMaterial(std::string_view path);
/// The graphic's material, made its own first when it may be shared (a copy of it, or a new one for none), so that
/// a parameter set on it changes this graphic alone. `own` remembers the copy, so that the next call finds it
/// again until the graphic is given another material.
Material& OwnMaterial(Graphic& graphic, std::weak_ptr<Material>& own);
/// Logs an error with `where` for a name that is set but names no sprite, so that a mistyped name shows.
void CheckSpriteName(std::string_view name, std::string_view where);
/// Reads the material asset when the binding wakes, and logs an error with `where` for a path that names none.
void CheckMaterialName(std::string_view path, std::string_view where);

/// The object's plain label, else its distance-field label, else null: a text is shown on one label only.
TextGraphic* FindLabel(const SceneObject& object);

/// Names separated by commas or spaces, empty pieces dropped.
std::vector<std::string> SplitNames(std::string_view text);

}  // namespace Mitosa::Core::Bindings::Components
