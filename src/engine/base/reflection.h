// Run-time descriptions of classes: names, bases, fields, methods and factories.
//
// A class takes part by describing itself inside its body:
//     REFLECT_CLASS(Ring, (Shape), (Radius, Grow), (), (_color))
// which lists its bases, then its public, protected and private members. Every base it names describes itself
// too (`REFLECT_INTERFACE` for one with nothing to list). Fields and methods are told apart
// automatically. Everything here is built once per type, on first use, and never changes.
#pragma once

#include <boost/describe/bases.hpp>
#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>

#include <charconv>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/base/enum.h"
#include "engine/base/type_name.h"

#define REFLECT_CLASS(Class, Bases, Public, Protected, Private) \
    BOOST_DESCRIBE_CLASS(Class, Bases, Public, Protected, Private)
/// For a class that describes nothing but is a base worth naming.
#define REFLECT_INTERFACE(Class) BOOST_DESCRIBE_CLASS(Class, (), (), (), ())

namespace Mitosa {

class TypeInfo;

/// A field that is filled from a container by the type it holds, not from text. `Injected<T>` reads like a pointer.
template <class T>
class Injected {
public:
    using Target = T;
    T* operator->() const { return _value; }
    T& operator*() const { return *_value; }
    T* Get() const { return _value; }
    explicit operator bool() const { return _value != nullptr; }
    void Set(T* value) { _value = value; }

private:
    T* _value = nullptr;
};

enum class Access : std::uint8_t { Public, Protected, Private };

/// A constant argument of a method called by name.
using MethodArgument = std::variant<std::monostate, bool, int, float, std::string>;

struct FieldInfo {
    std::string_view Name;
    std::type_index Type;
    Access Visibility;
    /// The class that declares the field.
    const TypeInfo& (*Declaring)();
    /// The field inside an object of the described type (the most derived one: see `TypeInfo::AddressOf`).
    void* (*Address)(void* object);
    /// Reads text into the field; false when the text does not fit its type. Null for types without a text form.
    bool (*Parse)(void* field, std::string_view text);
    /// For an `Injected<T>` field: the type wanted, and how to set it from a pointer to exactly that type.
    std::optional<std::type_index> InjectedType;
    void (*Inject)(void* field, void* value);

    template <class T>
    T* In(void* object) const {
        return Type == typeid(T) ? static_cast<T*>(Address(object)) : nullptr;
    }
};

struct MethodInfo {
    std::string_view Name;
    /// The kind of the one argument, or monostate for none.
    MethodArgument ArgumentKind;
    /// False when the argument does not fit.
    bool (*Invoke)(void* object, const MethodArgument& argument);
};

struct BaseInfo {
    const TypeInfo& (*Type)();
    void* (*Cast)(void* derived);
};

class TypeInfo {
public:
    template <class T>
    static const TypeInfo& Of();

    std::string_view FullName() const { return _fullName; }
    const std::string& Name() const { return _name; }
    std::type_index Id() const { return _id; }
    bool IsAbstract() const { return _isAbstract; }
    bool IsPolymorphic() const { return _isPolymorphic; }

    /// The direct bases, in declaration order.
    std::span<const BaseInfo> Bases() const { return _bases; }
    /// The class's own fields first, then those of its bases, each once.
    std::span<const FieldInfo> Fields() const { return _fields; }
    std::span<const MethodInfo> Methods() const { return _methods; }
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;

    /// True for the type itself and for every base at any depth.
    bool IsA(const TypeInfo& base) const;
    template <class Base>
    bool IsA() const {
        return IsA(Of<Base>());
    }
    /// The same object seen as `base`, or null when `base` is not among its bases.
    void* CastTo(const TypeInfo& base, void* object) const;

    bool CanCreate() const { return _create != nullptr; }
    /// A new default-made object, as a pointer to this type; `Destroy` ends it.
    void* Create() const { return _create ? _create() : nullptr; }
    void Destroy(void* object) const {
        if (object && _destroy) _destroy(object);
    }
    /// A new object owned as `Base`, or null when the type cannot be made or is no `Base`.
    template <class Base>
    std::unique_ptr<Base> CreateAs() const;

private:
    template <class T>
    friend struct TypeInfoBuilder;
    TypeInfo(std::type_index id) : _id(id) {}

    std::type_index _id;
    std::string_view _fullName;
    std::string _name;
    bool _isAbstract = false;
    bool _isPolymorphic = false;
    std::vector<BaseInfo> _bases;
    std::vector<FieldInfo> _fields;
    std::vector<MethodInfo> _methods;
    void* (*_create)() = nullptr;
    void (*_destroy)(void*) = nullptr;
};

template <class T>
concept Described = boost::describe::has_describe_members<T>::value;

namespace Detail {

template <class T>
struct IsInjected : std::false_type {};
template <class T>
struct IsInjected<Injected<T>> : std::true_type {};

template <class T>
bool ParseValue(void* field, std::string_view text) {
    T& value = *static_cast<T*>(field);
    if constexpr (std::is_same_v<T, bool>) {
        if (text == "true" || text == "True" || text == "1") return value = true, true;
        if (text == "false" || text == "False" || text == "0") return value = false, true;
        return false;
    } else if constexpr (std::is_arithmetic_v<T>) {
        T parsed{};
        const char* end = text.data() + text.size();
        const char* begin = text.data();
        if (begin != end && *begin == '+') ++begin;
        const auto [stop, error] = std::from_chars(begin, end, parsed);
        if (error != std::errc() || stop != end) return false;
        value = parsed;
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        value.assign(text);
        return true;
    } else if constexpr (ReflectedEnum<T>) {
        for (const auto& entry : kEnumEntries<T>) {
            if (entry.Name == text) return value = entry.Value, true;
        }
        std::underlying_type_t<T> number{};
        const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc() || stop != text.data() + text.size()) return false;
        value = static_cast<T>(number);
        return true;
    } else {
        return false;
    }
}

template <class T>
constexpr bool HasTextForm = std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || ReflectedEnum<T>;

template <class Argument>
constexpr auto ArgumentKindOf() {
    using A = std::remove_cvref_t<Argument>;
    if constexpr (std::is_same_v<A, bool>)
        return MethodArgument(false);
    else if constexpr (std::is_integral_v<A>)
        return MethodArgument(0);
    else if constexpr (std::is_floating_point_v<A>)
        return MethodArgument(0.0F);
    else
        return MethodArgument(std::string());
}

template <class Argument>
constexpr bool IsCallableArgument =
    std::is_arithmetic_v<std::remove_cvref_t<Argument>> || std::is_same_v<std::remove_cvref_t<Argument>, std::string> ||
    std::is_same_v<std::remove_cvref_t<Argument>, std::string_view>;

template <class Argument>
std::optional<std::remove_cvref_t<Argument>> ConvertArgument(const MethodArgument& argument) {
    using A = std::remove_cvref_t<Argument>;
    if constexpr (std::is_same_v<A, bool>) {
        if (const bool* value = std::get_if<bool>(&argument)) return *value;
    } else if constexpr (std::is_integral_v<A>) {
        if (const int* value = std::get_if<int>(&argument)) return static_cast<A>(*value);
    } else if constexpr (std::is_floating_point_v<A>) {
        if (const float* value = std::get_if<float>(&argument)) return static_cast<A>(*value);
        if (const int* value = std::get_if<int>(&argument)) return static_cast<A>(*value);
    } else {
        if (const std::string* value = std::get_if<std::string>(&argument)) return A(*value);
    }
    return std::nullopt;
}

template <class MemberPointer>
struct MemberFunction {
    static constexpr int Arity = -1;
};
template <class C, class R>
struct MemberFunction<R (C::*)()> {
    static constexpr int Arity = 0;
};
template <class C, class R, class A>
struct MemberFunction<R (C::*)(A)> {
    static constexpr int Arity = 1;
    using Argument = A;
};

}  // namespace Detail

/// Builds the description of `T` once; `TypeInfo::Of<T>()` is the way in.
template <class T>
struct TypeInfoBuilder {
    static TypeInfo Build() {
        TypeInfo info(typeid(T));
        info._fullName = FullTypeName<T>();
        info._name = ShortTypeName(info._fullName);
        info._isAbstract = std::is_abstract_v<T>;
        info._isPolymorphic = std::is_polymorphic_v<T>;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info._create = []() -> void* { return new T(); };
            info._destroy = [](void* object) { delete static_cast<T*>(object); };
        }
        if constexpr (Described<T>) {
            boost::mp11::mp_for_each<boost::describe::describe_bases<T, boost::describe::mod_any_access>>(
                [&](auto base) {
                    using B = typename decltype(base)::type;
                    info._bases.push_back({&TypeInfo::Of<B>, [](void* derived) -> void* {
                                               return static_cast<B*>(static_cast<T*>(derived));
                                           }});
                });
            AddFields<T>(info, [](void* object) -> void* { return object; });
            AddMethods(info);
        }
        return info;
    }

private:
    /// The fields of `C`, then of its bases, as seen from a `T*`.
    template <class C, class Cast>
    static void AddFields(TypeInfo& info, Cast) {
        using namespace boost::describe;
        AddFieldsOf<C, mod_public, Cast>(info, Access::Public);
        AddFieldsOf<C, mod_protected, Cast>(info, Access::Protected);
        AddFieldsOf<C, mod_private, Cast>(info, Access::Private);
        boost::mp11::mp_for_each<describe_bases<C, mod_any_access>>([&](auto base) {
            using B = typename decltype(base)::type;
            if constexpr (Described<B>) {
                constexpr auto toBase = [](void* object) -> void* {
                    return static_cast<B*>(static_cast<C*>(Cast{}(object)));
                };
                AddFields<B>(info, toBase);
            }
        });
    }

    template <class C, unsigned Modifiers, class Cast>
    static void AddFieldsOf(TypeInfo& info, Access access) {
        using namespace boost::describe;
        boost::mp11::mp_for_each<describe_members<C, Modifiers>>([&](auto member) {
            using M = decltype(member);
            if constexpr (!std::is_member_function_pointer_v<decltype(M::pointer)>) {
                using F = std::remove_cvref_t<decltype(std::declval<C&>().*M::pointer)>;
                for (const FieldInfo& existing : info._fields) {
                    if (existing.Name == M::name) return;
                }
                FieldInfo field{M::name,
                                typeid(F),
                                access,
                                &TypeInfo::Of<C>,
                                [](void* object) -> void* { return &(static_cast<C*>(Cast{}(object))->*M::pointer); },
                                nullptr,
                                std::nullopt,
                                nullptr};
                if constexpr (Detail::HasTextForm<F>) field.Parse = &Detail::ParseValue<F>;
                if constexpr (Detail::IsInjected<F>::value) {
                    using Target = typename F::Target;
                    field.InjectedType = std::type_index(typeid(Target));
                    field.Inject = [](void* slot, void* value) {
                        static_cast<F*>(slot)->Set(static_cast<Target*>(value));
                    };
                }
                info._fields.push_back(field);
            }
        });
    }

    static void AddMethods(TypeInfo& info) {
        using namespace boost::describe;
        boost::mp11::mp_for_each<describe_members<T, mod_public | mod_function | mod_inherited>>([&](auto member) {
            using M = decltype(member);
            using Traits = Detail::MemberFunction<std::remove_cv_t<decltype(M::pointer)>>;
            if constexpr (Traits::Arity == 0) {
                info._methods.push_back({M::name, std::monostate(), [](void* object, const MethodArgument&) {
                                             (static_cast<T*>(object)->*M::pointer)();
                                             return true;
                                         }});
            } else if constexpr (Traits::Arity == 1) {
                using A = typename Traits::Argument;
                if constexpr (Detail::IsCallableArgument<A>) {
                    info._methods.push_back(
                        {M::name, Detail::ArgumentKindOf<A>(), [](void* object, const MethodArgument& argument) {
                             const auto value = Detail::ConvertArgument<A>(argument);
                             if (!value) return false;
                             (static_cast<T*>(object)->*M::pointer)(*value);
                             return true;
                         }});
                }
            }
        });
    }
};

template <class T>
const TypeInfo& TypeInfo::Of() {
    static const TypeInfo info = TypeInfoBuilder<std::remove_cv_t<T>>::Build();
    return info;
}

template <class Base>
std::unique_ptr<Base> TypeInfo::CreateAs() const {
    if (!_create || !IsA(Of<Base>())) return nullptr;
    void* object = _create();
    return std::unique_ptr<Base>(static_cast<Base*>(CastTo(Of<Base>(), object)));
}

}  // namespace Mitosa
