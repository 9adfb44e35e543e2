/*
 * Builds the texts of JSON read errors and throws them. ThrowUnexpectedToken describes the
 * offending value through JsonTokenKind and JsonTokenText, then passes the sentence to
 * ThrowReadError, which adds the type and path.
 */
#include "foundation/json/json_read_error.h"

#include <fmt/format.h>

namespace Mitosa::Tools {

std::string_view JsonTokenKind(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            return "Null";
        case Json::value_t::boolean:
            return "Boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "Integer";
        case Json::value_t::number_float:
            return "Float";
        case Json::value_t::string:
            return "String";
        case Json::value_t::object:
            return "StartObject";
        case Json::value_t::array:
            return "StartArray";
        case Json::value_t::binary:
            return "Bytes";
    }
    // Reached only if the type matches no case above; the switch has no default.
    return "Null";
}

std::string JsonTokenText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_number()) return DumpJson(value);
    // Null, objects, arrays and binary values have no short text, so their error ends in "<>".
    return {};
}

void ThrowReadError(std::string_view typeName, std::string_view problem, std::string_view path) {
    throw JsonReadError(fmt::format("Failed to read type '{}'. {}. Path '{}'.", typeName, problem, path));
}

// Reading the string "abc" where an integer is due gives "Expected an integer, got 'String' <abc>"
// as the problem.
void ThrowUnexpectedToken(std::string_view typeName, std::string_view expected, const Json& value,
                          std::string_view path) {
    ThrowReadError(typeName,
                   fmt::format("Expected {}, got '{}' <{}>", expected, JsonTokenKind(value), JsonTokenText(value)),
                   path);
}

}  // namespace Mitosa::Tools
