/*
 * Turns a JSON object into a table holding its texts in a hash map for lookup and its paths in a
 * list for order, with `Set` keeping the two in step.
 */
#include "engine/localization/string_table.h"

#include "engine/base/json.h"

namespace Mitosa {

std::optional<StringTable> StringTable::Parse(std::string_view json, std::string name, std::string localeCode,
                                              std::string& error) {
    // Emptied first, since the loop below tests it to decide whether a separator is needed.
    error.clear();
    const JsonResult parsed = ParseJson(json);
    if (!parsed) {
        error = parsed.Error;
        return std::nullopt;
    }
    if (!parsed.Value.is_object()) {
        error = "a string table is one object of entry paths to texts";
        return std::nullopt;
    }
    StringTable table(std::move(name), std::move(localeCode));
    for (const auto& [path, text] : parsed.Value.items()) {
        if (!text.is_string()) {
            if (!error.empty()) error += "; ";
            error += "\"" + path + "\" is not a text";
            continue;
        }
        table.Set(path, text.get<std::string>());
    }
    return table;
}

const std::string* StringTable::Find(std::string_view path) const {
    const auto found = _texts.find(std::string(path));
    return found == _texts.end() ? nullptr : &found->second;
}

void StringTable::Set(std::string path, std::string text) {
    // The path is copied into the map because the list may need it too. Replacing a text leaves
    // `added` false, so no path is listed twice.
    const auto [at, added] = _texts.insert_or_assign(path, std::move(text));
    if (added) _paths.push_back(std::move(path));
}

}  // namespace Mitosa
