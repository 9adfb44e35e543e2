#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/json.h"

namespace Mitosa::Tools {

/// A JSON value that does not have the shape of the type it is read into. Thrown by `FromJson`; the reader of a
/// file or a message catches it and decides what the damaged value means.
class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The kind of token that a value starts with: "Null", "Boolean", "Integer", "Float", "String", "StartObject",
/// "StartArray" or "Bytes".
std::string_view JsonTokenKind(const Json& value);

/// The token's own value as text: empty for null and for containers, "True" or "False" for a boolean.
std::string JsonTokenText(const Json& value);

/// "Failed to read type '<type>'. <problem>. Path '<path>'."
[[noreturn]] void ThrowReadError(std::string_view typeName, std::string_view problem, std::string_view path);

/// The same error for a token of the wrong kind: "Expected <expected>, got '<kind>' <<text>>".
[[noreturn]] void ThrowUnexpectedToken(std::string_view typeName, std::string_view expected, const Json& value,
                                       std::string_view path);

}  // namespace Mitosa::Tools
