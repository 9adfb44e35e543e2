#include "engine/scene/component_type.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Mitosa::Detail {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Namespaces are not part of the name that templates and logs use.
    if (name.find('<') == std::string::npos) {
        if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    }
    return name;
}

}  // namespace Mitosa::Detail
