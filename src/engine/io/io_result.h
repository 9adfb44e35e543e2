// What a file operation gives back: a value, or a text that says what failed and where.
#pragma once

#include <string>
#include <utility>

namespace Mitosa {

/// Success when `Error` is empty.
struct IoStatus {
    std::string Error;

    bool Ok() const { return Error.empty(); }
    explicit operator bool() const { return Ok(); }
};

/// `Value` holds the result when `Error` is empty.
template <class T>
struct IoResult {
    T Value{};
    std::string Error;

    static IoResult Failure(std::string error) { return {T{}, std::move(error)}; }

    bool Ok() const { return Error.empty(); }
    explicit operator bool() const { return Ok(); }
};

}  // namespace Mitosa
