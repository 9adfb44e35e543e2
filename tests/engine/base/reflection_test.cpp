/*
 * Checks run-time type descriptions: listing and setting fields, calling methods, casting,
 * creating objects and finding types by name. The REFLECT_CLASS lines of Shape and Ring decide
 * what TypeInfo knows about them. Ring has two bases and a hidden field name, which puts pointer
 * adjustment and name lookup to the test. Fields and methods are reached through a pointer to the
 * whole Ring, even where a base declares them.
 */
#include "engine/base/reflection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/services.h"
#include "engine/base/type_registry.h"

namespace Mitosa::ReflectionTest {

enum class Shade : std::uint8_t { Light, Dark };
REFLECT_ENUM(Shade, Light, Dark)

struct IClock {
    // Lets a Ring be deleted through the unique_ptr<IClock> that CreateAs returns, and makes the
    // dynamic_cast back to Ring possible.
    virtual ~IClock() = default;
    REFLECT_INTERFACE(IClock)
};

class Shape {
public:
    virtual ~Shape() = default;
    std::string Label;
    int Sides = 0;

protected:
    float _scale = 1;

    // After the bases come the public, protected and private members, each group in its own list.
    REFLECT_CLASS(Shape, (), (Label, Sides), (_scale), ())
};

class Ring : public Shape, public IClock {
public:
    float Radius = 0;
    Shade Tone = Shade::Light;
    int Sides = 0;  // Hides the base's field of the same name.
    Injected<IClock> Clock;

    void Grow(float amount) { Radius += amount; }
    void Reset() { Radius = 0; }
    void Rename(const std::string& label) { Label = label; }
    int Counted() const { return 0; }

private:
    bool _visible = true;

    // Fields and methods share a list. Counted is not in it, so FindMethod("Counted") gives null.
    REFLECT_CLASS(Ring, (Shape, IClock), (Radius, Tone, Sides, Clock, Grow, Reset, Rename), (), (_visible))
    friend struct Probe;
};

// Reads the private _visible as Ring's friend, so the test can see what was written through its
// FieldInfo.
struct Probe {
    static bool Visible(const Ring& ring) { return ring._visible; }
};

TEST(Reflection, FieldsComeOwnClassFirstOnceEachWithPrivateAndInheritedOnes) {
    const TypeInfo& ring = TypeInfo::Of<Ring>();
    std::string names;
    for (const FieldInfo& field : ring.Fields()) names += std::string(field.Name) + " ";
    // Ring's own fields come first, the private _visible included, then Shape's without the hidden
    // Sides.
    EXPECT_EQ(names, "Radius Tone Sides Clock _visible Label _scale ");
    EXPECT_EQ(ring.Name(), "Ring");
    EXPECT_EQ(ring.FullName(), "Mitosa::ReflectionTest::Ring");
}

TEST(Reflection, FieldsAreSetFromTextThroughTheMostDerivedPointer) {
    Ring ring;
    const TypeInfo& info = TypeInfo::Of<Ring>();
    struct Case {
        std::string_view Field;
        std::string_view Text;
        bool Accepted;
    };
    // Each refused text follows an accepted one for the same field, so the checks after the loop
    // also show that a refusal leaves the earlier value alone.
    for (const Case& test : {Case{"Radius", "2.5", true}, Case{"Radius", "2.5cm", false}, Case{"Tone", "Dark", true},
                             Case{"Tone", "Dim", false}, Case{"Label", "outer", true}, Case{"_scale", "-3", true},
                             Case{"_visible", "False", true}, Case{"_visible", "maybe", false}}) {
        const FieldInfo* field = info.FindField(test.Field);
        ASSERT_NE(field, nullptr) << test.Field;
        EXPECT_EQ(field->Parse(field->Address(&ring), test.Text), test.Accepted) << test.Field << " " << test.Text;
    }
    EXPECT_FLOAT_EQ(ring.Radius, 2.5F);
    EXPECT_EQ(ring.Tone, Shade::Dark);
    EXPECT_EQ(static_cast<Shape&>(ring).Label, "outer");
    EXPECT_FALSE(Probe::Visible(ring));

    const FieldInfo* clock = info.FindField("Clock");
    ASSERT_TRUE(clock->InjectedType.has_value());
    EXPECT_EQ(*clock->InjectedType, std::type_index(typeid(IClock)));
    // Converted to IClock first, since the IClock part of a Ring need not start where the Ring
    // does.
    IClock* service = &ring;
    clock->Inject(clock->Address(&ring), service);
    EXPECT_EQ(ring.Clock.Get(), service);
}

TEST(Reflection, MethodsAreCalledByNameWithAConstantArgument) {
    Ring ring;
    const TypeInfo& info = TypeInfo::Of<Ring>();
    EXPECT_TRUE(info.FindMethod("Grow")->Invoke(&ring, 1.5F));
    // The int 2 is converted to the float parameter, while the string is refused and adds nothing:
    // 1.5 + 2 = 3.5.
    EXPECT_TRUE(info.FindMethod("Grow")->Invoke(&ring, 2));
    EXPECT_FALSE(info.FindMethod("Grow")->Invoke(&ring, std::string("x")));
    EXPECT_FLOAT_EQ(ring.Radius, 3.5F);
    EXPECT_TRUE(info.FindMethod("Rename")->Invoke(&ring, std::string("named")));
    EXPECT_EQ(ring.Label, "named");
    EXPECT_TRUE(info.FindMethod("Reset")->Invoke(&ring, {}));
    EXPECT_EQ(ring.Radius, 0);
    EXPECT_EQ(info.FindMethod("Counted"), nullptr);
}

TEST(Reflection, KindsCastsAndFactoriesFollowTheBases) {
    const TypeInfo& ring = TypeInfo::Of<Ring>();
    EXPECT_TRUE(ring.IsA<Shape>());
    EXPECT_TRUE(ring.IsA<IClock>());
    EXPECT_FALSE(TypeInfo::Of<Shape>().IsA<Ring>());

    std::unique_ptr<IClock> made = ring.CreateAs<IClock>();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<Ring*>(made.get()), nullptr);
    EXPECT_EQ(TypeInfo::Of<Shape>().CreateAs<IClock>(), nullptr);

    Ring object;
    // The cast must shift the address to the IClock part, just as static_cast does.
    EXPECT_EQ(ring.CastTo(TypeInfo::Of<IClock>(), &object), static_cast<IClock*>(&object));
}

TEST(Reflection, TheRegistryFindsTypesByNameAndListsDerivedOnes) {
    Services engine;
    TypeRegistry& registry = TypeRegistry::Current();
    registry.Register<Shape>();
    registry.Register<Ring>();
    EXPECT_EQ(registry.Find("Ring"), &TypeInfo::Of<Ring>());
    EXPECT_EQ(registry.Find("Mitosa::ReflectionTest::Shape"), &TypeInfo::Of<Shape>());
    EXPECT_EQ(registry.Find("Square"), nullptr);
    EXPECT_EQ(registry.DerivedFrom(TypeInfo::Of<Shape>()), std::vector<const TypeInfo*>{&TypeInfo::Of<Ring>()});
    // Qualifiers are dropped inside template arguments as well.
    EXPECT_EQ(ShortTypeName("Mitosa::Core::FacadeNode<Mitosa::IAds>"), "FacadeNode<IAds>");
    EXPECT_EQ(ShortTypeName("Mitosa::(anonymous namespace)::Label"), "Label");
}

}  // namespace Mitosa::ReflectionTest
