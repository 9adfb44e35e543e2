// Named flags that several owners may hold, each kept on a holder object of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/enum.h"
#include "engine/scene/handle.h"
#include "foundation/types/component_singleton.h"

namespace Mitosa::Tools {

enum class BooleaValueOverride : std::uint8_t { None = 0, True = 1, False = 2 };
REFLECT_ENUM(BooleaValueOverride, None, True, False)

/// One owner's hold on a flag, counted.
struct BooleanTrueValue {
    int RefCounter = 0;
};

/// Something that follows a flag.
struct ManagedBoolean {
    std::function<void(BooleaValueOverride)> OnBoolValueOverride;
    std::function<void(bool)> ValueSetter;
    BooleaValueOverride ValueOverride = BooleaValueOverride::None;
    std::set<const void*> TrueSetters;
    std::set<const void*> FalseSetters;
};

/// A flag of a group: its holder object, who holds it true, and what follows it.
class ManagedBooleanValue {
public:
    explicit ManagedBooleanValue(SceneObject& holder) : _defaultBehaviourHolder(&holder) {}

    SceneObject* Holder() const { return _defaultBehaviourHolder.Get(); }
    /// Who holds it true, each counted.
    std::map<const void*, BooleanTrueValue>& TrueSetters() { return _trueSetters; }
    std::vector<ManagedBoolean>& ManagedBooleans() { return _managedBooleans; }

private:
    Handle<SceneObject> _defaultBehaviourHolder;
    std::map<const void*, BooleanTrueValue> _trueSetters;
    std::vector<ManagedBoolean> _managedBooleans;
};

/// The flags by name. A flag is made on first use with a holder object "Bool <name>" under the registry's object.
class ManagedBooleanGroups : public ComponentSingleton<ManagedBooleanGroups> {
public:
    ManagedBooleanGroups() = default;
    /// A copy starts with no flags of its own.
    ManagedBooleanGroups(const ManagedBooleanGroups& other) : ComponentSingleton(other) {}

    ManagedBooleanValue& Get(std::string_view name);

    REFLECT_CLASS(ManagedBooleanGroups, (ComponentSingleton<ManagedBooleanGroups>), (), (), ())

private:
    std::map<std::string, std::unique_ptr<ManagedBooleanValue>, std::less<>> _booleanGroups;
};

}  // namespace Mitosa::Tools
