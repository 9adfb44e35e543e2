// An environment variable set for the length of a test.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace Mitosa::Testing {

/// Sets an environment variable (or unsets it, for null) and puts the old value back when it ends.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedVariable() { _old ? ::setenv(_name, _old->c_str(), 1) : ::unsetenv(_name); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

}  // namespace Mitosa::Testing
