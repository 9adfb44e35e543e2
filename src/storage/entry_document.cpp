/*
 * Turns a collection of texts into a bare array under its stored name and appends such an array's
 * texts to a collection, where a missing or null element adds nothing.
 */
#include "storage/entry_document.h"

namespace Mitosa::Storage {

void WriteTextList(Json& document, std::string_view name, const Rx::ReactiveCollection<std::string>& list) {
    Json array = Json::array();
    for (const std::string& item : list) array.push_back(item);
    document[name] = std::move(array);
}

void ReadTextList(const Json& document, std::string_view name, Rx::ReactiveCollection<std::string>& list) {
    const auto element = document.find(name);
    if (element == document.end() || element->is_null()) return;
    if (!element->is_array()) Tools::ThrowUnexpectedToken("ReactiveCollection", "array", *element, name);
    for (std::size_t i = 0; i < element->size(); ++i) {
        // The index goes into the error path: a bad third text of `x` is reported as `x[2]`, with
        // the first two already added.
        list.Add(Detail::ValueFromJson<std::string>((*element)[i], fmt::format("{}[{}]", name, i)));
    }
}

}  // namespace Mitosa::Storage
