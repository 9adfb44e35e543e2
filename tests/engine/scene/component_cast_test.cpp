#include <gtest/gtest.h>

#include <thread>

#include "scene_fixture.h"

namespace Mitosa::Testing {
namespace {

class IShines {
public:
    virtual ~IShines() = default;
    virtual int Shine() const = 0;
};

struct Body : Component {};
struct Wheel : Component {};
/// A kind of body, and also something that shines: a cast to either of its bases has to find it.
struct Lantern : Body, IShines {
    int Shine() const override { return 3; }
};

using ComponentCastTest = SceneTest;

// The answer for a type is kept, so the same question asked of many types in turn, and asked again, must keep
// giving each type's own answer: a derived type, a sibling type and a side base.
TEST_F(ComponentCastTest, KeptAnswersStayRightForEveryTypeAskedInTurn) {
    SceneObject& object = world().ActiveScene().CreateObject("Cart");
    Wheel& wheel = object.AddComponent<Wheel>();
    Lantern& lantern = object.AddComponent<Lantern>();
    Body& body = object.AddComponent<Body>();

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(ComponentCast<Body>(&wheel), nullptr);
        EXPECT_EQ(ComponentCast<Body>(&lantern), &lantern);
        EXPECT_EQ(ComponentCast<Body>(&body), &body);
        EXPECT_EQ(ComponentCast<Lantern>(&body), nullptr);
        EXPECT_EQ(ComponentCast<Lantern>(&lantern), &lantern);
        EXPECT_EQ(ComponentCast<IShines>(&wheel), nullptr);
        EXPECT_EQ(ComponentCast<IShines>(&lantern), static_cast<IShines*>(&lantern));
        EXPECT_EQ(ComponentCast<IShines>(&lantern)->Shine(), 3);
        EXPECT_EQ(ComponentCast<Wheel>(nullptr), nullptr);

        // The object's own look-ups go through the same cast: the first that is one, in the order added.
        EXPECT_EQ(object.GetComponent<Body>(), &lantern);
        EXPECT_EQ(object.GetComponent<IShines>(), static_cast<IShines*>(&lantern));
        EXPECT_EQ(object.GetComponents<Body>(), (std::vector<Body*>{&lantern, &body}));
    }
}

// The table is shared: another thread asking at the same time gets the same answers.
TEST_F(ComponentCastTest, AnotherThreadGetsTheSameAnswers) {
    Lantern lantern;
    Wheel wheel;
    bool right = false;
    std::thread other([&] {
        right = ComponentCast<IShines>(&lantern) == static_cast<IShines*>(&lantern) &&
                ComponentCast<Body>(&wheel) == nullptr;
    });
    EXPECT_EQ(ComponentCast<Body>(&lantern), &lantern);
    other.join();
    EXPECT_TRUE(right);
}

}  // namespace
}  // namespace Mitosa::Testing
