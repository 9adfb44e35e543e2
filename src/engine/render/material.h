// Named shader settings that graphics draw with.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Mitosa {

/// A look for a shader: its name and the numbers it is given. Parameters are named by `PropertyToId(name)`, looked
/// up once by whoever sets them often; one that was never set reads as 0.
class Material {
public:
    explicit Material(std::string name = {}) : _name(std::move(name)) {}

    static int PropertyToId(std::string_view name);

    const std::string& Name() const { return _name; }
    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }

    bool operator==(const Material&) const = default;

private:
    std::string _name;
    std::vector<std::pair<int, float>> _parameters;
};

/// One per engine: the shared materials, by name. They live as long as the engine, so graphics hold them by
/// pointer. Main thread only.
class Materials {
public:
    static Materials& Current();

    /// The material of that name, made when there is none yet.
    Material& Add(std::string_view name);
    /// Null for a name never added.
    const Material* Find(std::string_view name) const;

private:
    std::map<std::string, std::unique_ptr<Material>, std::less<>> _byName;
};

}  // namespace Mitosa
