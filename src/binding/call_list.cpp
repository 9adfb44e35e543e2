/*
 * Parse turns the designer's text into call records, resolving class, method and argument once, so
 * that errors are logged there and not at each use. Invoke walks the records in their written
 * order, finds each object from the owner and either switches it or calls the method on its first
 * live component of the class. Parsing again replaces the earlier calls.
 */
#include "binding/call_list.h"

#include <optional>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/base/type_registry.h"
#include "engine/scene/component.h"

namespace Mitosa::Binding {

namespace {

// Only the type held by `kind` matters, not its value. The result is empty when the text does not
// fit that type; a method without argument accepts nothing but blanks between its parentheses.
std::optional<MethodArgument> ReadArgument(const MethodArgument& kind, std::string_view text) {
    text = Trim(text);
    if (std::holds_alternative<std::monostate>(kind)) {
        if (!text.empty()) return std::nullopt;
        return MethodArgument();
    }
    if (std::holds_alternative<bool>(kind)) {
        if (EqualsIgnoreCase(text, "true")) return MethodArgument(true);
        if (EqualsIgnoreCase(text, "false")) return MethodArgument(false);
        return std::nullopt;
    }
    if (std::holds_alternative<int>(kind)) {
        const auto number = ParseInteger(text);
        // Checked before the cast, so a number beyond 32 bits is refused and not cut down.
        if (!number || *number < INT32_MIN || *number > INT32_MAX) return std::nullopt;
        return MethodArgument(static_cast<int>(*number));
    }
    if (std::holds_alternative<float>(kind)) {
        const auto number = ParseNumber(text);
        if (!number) return std::nullopt;
        return MethodArgument(static_cast<float>(*number));
    }
    return MethodArgument(std::string(text));
}

}  // namespace

void CallList::Parse(std::string_view text, std::string_view where) {
    _calls.clear();
    // The text is cut at semicolons before anything else is read, so a text argument cannot
    // contain one.
    for (const std::string& piece : Split(text, ";")) {
        const std::string_view call = Trim(piece);
        if (call.empty()) continue;
        const auto colon = call.find(':');
        // The search starts at the colon, so a parenthesis inside the path is not taken for the
        // start of the argument.
        const auto open = call.find('(', colon == std::string_view::npos ? 0 : colon);
        if (colon == std::string_view::npos || open == std::string_view::npos || call.back() != ')') {
            Log::Error("Cannot read the call \"{}\" of {}", call, where);
            continue;
        }
        Call made;
        made.Path = std::string(Trim(call.substr(0, colon)));
        const std::string_view name = Trim(call.substr(colon + 1, open - colon - 1));
        // Runs from the first parenthesis after the colon to the last character. In
        // "Panel:SetActive(false)" the colon is at 5 and the parenthesis at 15 of 22 characters,
        // which leaves the 5 characters "false".
        const std::string_view argument = call.substr(open + 1, call.size() - open - 2);
        const auto dot = name.find('.');
        MethodArgument kind;
        if (dot == std::string_view::npos) {
            if (name != "SetActive") {
                Log::Error("The call \"{}\" of {} names no class", call, where);
                continue;
            }
            // Sets the expected type to bool; the value itself is never used.
            kind = false;
        } else {
            made.Class = TypeRegistry::Current().Find(name.substr(0, dot));
            made.Method = made.Class ? made.Class->FindMethod(name.substr(dot + 1)) : nullptr;
            if (!made.Method) {
                Log::Error("The call \"{}\" of {} names no such method", call, where);
                continue;
            }
            kind = made.Method->ArgumentKind;
        }
        const auto read = ReadArgument(kind, argument);
        if (!read) {
            Log::Error("Bad argument in the call \"{}\" of {}", call, where);
            continue;
        }
        made.Argument = *read;
        _calls.push_back(std::move(made));
    }
}

void CallList::Invoke(SceneObject& owner) const {
    for (const Call& call : _calls) {
        SceneObject* object = owner.Find(call.Path);
        if (!object) continue;
        if (!call.Class) {
            // A record without a class was parsed with a bool argument, so this read cannot fail.
            object->SetActive(std::get<bool>(call.Argument));
            continue;
        }
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            Component& component = object->ComponentAt(i);
            // Passing over a component that is being destroyed lets a later one of the same class
            // take the call.
            if (component.IsDestroying()) continue;
            const TypeInfo& type = *component.Type().Reflection;
            if (void* self = type.CastTo(*call.Class, component.Type().Self(component))) {
                call.Method->Invoke(self, call.Argument);
                break;
            }
        }
    }
}

}  // namespace Mitosa::Binding
