/*
 * Looks up fields and methods by name on two reflected models, one deriving from the other. A
 * lookup must give back the very field of the instance asked, so the checks compare addresses, not
 * values.
 */
#include <gtest/gtest.h>

#include "binding/binding_target_flatmap.h"
#include "binding_fixture.h"

namespace Mitosa::Testing::BindingTypes {

struct BaseModel : Base::BaseBindingTarget {
    IntProperty Count{1};
    std::vector<std::string> Names;
    int Plain = 0;
    // Empty at first, so this one field shows both answers: null while nothing is held, then the
    // held property.
    std::shared_ptr<IntProperty> Missing;
    void Refresh() { ++Refreshed; }
    int Refreshed = 0;
    REFLECT_TARGET(BaseModel, (Base::BaseBindingTarget), (Count, Names, Plain, Missing, Refresh, Refreshed), (), ())
};

/// Declares a `Count` of its own: the base class's field keeps the name.
struct DerivedModel : BaseModel {
    IntProperty Count{2};
    BoolProperty Extra;
    REFLECT_TARGET(DerivedModel, (BaseModel), (Count, Extra), (), ())
};

}  // namespace Mitosa::Testing::BindingTypes

namespace Mitosa::Testing {
namespace {

using namespace BindingTypes;

TEST_F(BindingTest, TargetsHandOutPropertyFieldsByExactName) {
    BaseModel model;
    DerivedModel derived;
    EXPECT_EQ(model.GetProperty("Count"), &model.Count);
    EXPECT_EQ(model.GetProperty("count"), nullptr);
    EXPECT_EQ(model.GetProperty("Names"), nullptr);
    EXPECT_EQ(model.GetProperty("Plain"), nullptr);
    EXPECT_EQ(model.GetProperty("Missing"), nullptr);
    // The name that just gave null now gives the new property, so a miss must not be remembered
    // per name.
    model.Missing = std::make_shared<IntProperty>();
    EXPECT_EQ(model.GetProperty("Missing"), model.Missing.get());

    // Qualified, because plain `derived.Count` is the derived field that hides this one.
    EXPECT_EQ(derived.GetProperty("Count"), &derived.BaseModel::Count);
    EXPECT_EQ(derived.GetProperty("Extra"), &derived.Extra);
    auto& flatmap = Binding::Base::BindingTargetFlatmap::Current();
    EXPECT_EQ(&flatmap.GetCachedFlatmap(TypeInfo::Of<BaseModel>()), &flatmap.GetCachedFlatmap(model.TargetType()));
    EXPECT_TRUE(derived.Editor_HasProperty("Extra"));
    EXPECT_FALSE(model.Editor_HasProperty("Extra"));

    // Declared on the base only, yet reached through the derived target; the counter shows that
    // the call ran on this instance.
    const Binding::Base::BoundMethod refresh = derived.GetMethod("Refresh");
    ASSERT_TRUE(refresh);
    EXPECT_TRUE(refresh.Invoke());
    EXPECT_EQ(derived.Refreshed, 1);
    EXPECT_FALSE(derived.GetMethod("Nothing"));
}

}  // namespace
}  // namespace Mitosa::Testing
