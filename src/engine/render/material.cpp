#include "engine/render/material.h"

#include <algorithm>
#include <functional>

#include "engine/base/services.h"

namespace Mitosa {

int Material::PropertyToId(std::string_view name) {
    return static_cast<int>(std::hash<std::string_view>{}(name) & 0x7fffffffU);
}

void Material::SetFloat(int id, float value) {
    const auto found =
        std::find_if(_parameters.begin(), _parameters.end(), [id](auto& entry) { return entry.first == id; });
    if (found != _parameters.end()) {
        found->second = value;
    } else {
        _parameters.emplace_back(id, value);
    }
}

float Material::GetFloat(int id) const {
    const auto found =
        std::find_if(_parameters.begin(), _parameters.end(), [id](auto& entry) { return entry.first == id; });
    return found == _parameters.end() ? 0.0f : found->second;
}

Materials& Materials::Current() {
    return Services::Get<Materials>();
}

Material& Materials::Add(std::string_view name) {
    const auto found = _byName.find(name);
    if (found != _byName.end()) return *found->second;
    auto made = std::make_unique<Material>(std::string(name));
    Material& result = *made;
    _byName.emplace(std::string(name), std::move(made));
    return result;
}

const Material* Materials::Find(std::string_view name) const {
    const auto found = _byName.find(name);
    return found == _byName.end() ? nullptr : found->second.get();
}

}  // namespace Mitosa
