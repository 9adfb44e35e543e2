/*
 * Checks what can be asked about reflected types: the concrete classes derived from a base, the
 * fields seen under given flags, and whether a generic definition is among a type's bases. The
 * small structs form the hierarchies; the fixture registers some of them and the tests compare the
 * names or addresses that come back.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/services.h"
#include "engine/base/type_registry.h"
#include "foundation/types/dynamic_types_manager.h"
#include "foundation/types/type_extenstions.h"

namespace Mitosa::Tools::DynamicTypesTest {

struct ILocalStorage {
    virtual ~ILocalStorage() = default;
    REFLECT_INTERFACE(ILocalStorage)
};

// Inherits from its own argument, so LocalStorage reaches ILocalStorage through a closed generic
// base.
template <class T>
struct FacadeNode : T {
    REFLECT_CLASS(FacadeNode, (T), (), (), ())
};

struct LocalStorage : FacadeNode<ILocalStorage> {
    REFLECT_CLASS(LocalStorage, (FacadeNode<ILocalStorage>), (), (), ())
};

struct State : DynamicTypesManager::IInheritanceCacheable {
    int Shared = 0;
    REFLECT_CLASS(State, (DynamicTypesManager::IInheritanceCacheable), (Shared), (), ())
};
struct A : State {
    REFLECT_CLASS(A, (State), (), (), ())
};
// The pure virtual Enter keeps B abstract. B is therefore absent from the list expected for State,
// while C, which implements Enter, is in it.
struct B : State {
    virtual void Enter() = 0;
    REFLECT_CLASS(B, (State), (), (), ())
};
struct C : B {
    void Enter() override {}
    REFLECT_CLASS(C, (B), (), (), ())
};
template <class T>
struct Generic : State {
    REFLECT_CLASS(Generic, (State), (), (), ())
};
// Has a public field, a private one and one inherited from State, so a field list shows both the
// effect of the flags and the order of the bases.
struct D : Generic<int> {
    float Own = 0;
    REFLECT_CLASS(D, (Generic<int>), (Own), (), (_hidden))

private:
    int _hidden = 0;
};
struct Unrelated {};

class DynamicTypes : public testing::Test {
protected:
    DynamicTypes() {
        TypeRegistry& registry = TypeRegistry::Current();
        registry.Register<State>();
        registry.Register<A>();
        registry.Register<B>();
        registry.Register<C>();
        registry.Register<D>();
    }
    // Declared before _types because members are initialised in declaration order, and the
    // constructor body uses the registry while these services exist.
    Services _engine;
    DynamicTypesManager& _types = DynamicTypesManager::Current();
};

std::vector<std::string> Names(const std::vector<const TypeInfo*>& types) {
    std::vector<std::string> names;
    for (const TypeInfo* type : types) names.push_back(type->Name());
    return names;
}

TEST_F(DynamicTypes, ConcreteMarkedClassesAreListedUnderEachOfTheirBases) {
    EXPECT_EQ(Names(_types.GetCachedDerivedTypes<State>()), (std::vector<std::string>{"A", "C", "D"}));
    EXPECT_EQ(Names(_types.GetCachedDerivedTypes<B>()), (std::vector<std::string>{"C"}));
    // D derives from Generic<int>, yet the list expected for that generic base is empty rather
    // than missing or an error.
    EXPECT_TRUE(_types.GetCachedDerivedTypes<Generic<int>>().empty());
    EXPECT_TRUE(_types.GetCachedDerivedTypes<Unrelated>().empty());

    // Types registered later are found on the next question.
    TypeRegistry::Current().Register<Generic<float>>();
    // Generic<float> is concrete and inherits the mark through State, so the count rises from
    // three to four. The answer cached above must not be reused after a registration.
    EXPECT_EQ(_types.GetCachedDerivedTypes<State>().size(), 4u);
}

TEST_F(DynamicTypes, FieldListsFollowTheFlagsAndLeaveExcludedBasesOut) {
    auto names = [&](BindingFlags flags) {
        std::string joined;
        for (const FieldInfo* field : _types.GetCachedFields(TypeInfo::Of<D>(), flags)) joined += field->Name;
        return joined;
    };
    // A type's own fields come first, Own and then the private _hidden, followed by Shared from
    // the base.
    EXPECT_EQ(names(BindingFlags::All), "Own_hiddenShared");
    EXPECT_EQ(names(BindingFlags::Public), "OwnShared");
    // The same question was answered above with Shared in it, so an exclusion has to reach lists
    // that were already cached.
    _types.ExcludeFieldsOf(TypeInfo::Of<State>());
    EXPECT_EQ(names(BindingFlags::All), "Own_hidden");
}

TEST_F(DynamicTypes, GenericDefinitionsAreFoundAmongTheBases) {
    const TypeInfo* concrete = nullptr;
    EXPECT_TRUE(
        TypeExtenstions::IsGenericType(TypeInfo::Of<LocalStorage>(), GenericDefinition::Of<FacadeNode>(), &concrete));
    // Type infos are compared by address: the out parameter must point at the one shared info of
    // the closed type found among the bases.
    EXPECT_EQ(concrete, &TypeInfo::Of<FacadeNode<ILocalStorage>>());
    EXPECT_FALSE(TypeExtenstions::IsGenericType(TypeInfo::Of<A>(), GenericDefinition::Of<FacadeNode>()));
    // A name with its arguments filled in is no generic definition; it is refused with an
    // exception, not answered with false.
    EXPECT_THROW(
        TypeExtenstions::IsGenericType(TypeInfo::Of<A>(), GenericDefinition{FullTypeName<FacadeNode<ILocalStorage>>()}),
        std::invalid_argument);

    EXPECT_EQ(TypeExtenstions::GetShortName(TypeInfo::Of<ILocalStorage>()), "ILocalStorage");
    // The number after the backtick is the count of type arguments, followed by the arguments' own
    // short names.
    EXPECT_EQ(TypeExtenstions::GetShortName(TypeInfo::Of<FacadeNode<ILocalStorage>>()), "FacadeNode`1<ILocalStorage>");
}

}  // namespace Mitosa::Tools::DynamicTypesTest
