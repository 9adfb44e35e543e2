// Finds classes by their base class, and caches the field lists of classes.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <span>
#include <vector>

#include "engine/base/reflection.h"

namespace Mitosa::Tools {

/// Which fields a field list holds. Fields are always instance fields here: statics are not described.
enum class BindingFlags : std::uint8_t {
    Public = 1,
    NonPublic = 2,
    All = Public | NonPublic,
};

/// The registry of derived types and field lists of the running engine. It reads the engine's type registry: a
/// class is known once its layer has registered it. Lists are computed once and handed out by reference.
class DynamicTypesManager {
public:
    /// Marks the roots whose concrete descendants are listed under each of their bases.
    struct IInheritanceCacheable {
        virtual ~IInheritanceCacheable() = default;
        REFLECT_INTERFACE(IInheritanceCacheable)
    };

    static DynamicTypesManager& Current();

    /// The concrete marked classes that have `T` among their bases at any depth, in registration order.
    template <class T>
    const std::vector<const TypeInfo*>& GetCachedDerivedTypes() {
        return GetCachedDerivedTypes(TypeInfo::Of<T>());
    }
    const std::vector<const TypeInfo*>& GetCachedDerivedTypes(const TypeInfo& base);

    /// The fields of `type` and of its bases that match `flags`, own class first, each once. Fields declared by
    /// an excluded base (the engine's component base) are left out.
    std::span<const FieldInfo* const> GetCachedFields(const TypeInfo& type, BindingFlags flags);

    /// Leaves the fields that `base` declares out of every field list.
    void ExcludeFieldsOf(const TypeInfo& base);

private:
    void ScanNewTypes();
    void ListUnderBases(const TypeInfo& type, const TypeInfo& current);

    std::recursive_mutex _lock;
    std::size_t _scanned = 0;
    std::map<const TypeInfo*, std::vector<const TypeInfo*>> _typesByBaseType;
    std::map<std::pair<const TypeInfo*, BindingFlags>, std::vector<const FieldInfo*>> _fieldsCache;
    std::set<const TypeInfo*> _excluded;
    const std::vector<const TypeInfo*> _emptyTypes;
};

}  // namespace Mitosa::Tools
