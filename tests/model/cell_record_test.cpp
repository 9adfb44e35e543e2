/*
 * Checks the record of one battle cell: what it takes from the spawn packet, how its radius
 * follows its mass, and what changes when its owner leaves. The record exposes its changing parts
 * as observable values, some derived from others, such as HasOwner from OwnerId. The tests
 * therefore check both the values and how often observers are told.
 */
#include "model/battle/cell_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Mitosa::Model {
namespace {

// Mass is an int16 here like the spawn field, so larger masses can only be set through SetMass. An
// owner of -1 means that the cell belongs to nobody.
Net::SpawnObjectsPacket::SpawnData Spawn(std::int16_t mass, std::int32_t owner = 7) {
    Net::SpawnObjectsPacket::SpawnData spawn;
    spawn.ObjectId = 42;
    spawn.OwnerId = owner;
    spawn.Type = BattleObjectTypeEnum::Blob;
    spawn.Mass = mass;
    spawn.Position = {3.0f, 4.0f};
    spawn.Inertia = {1.0f, -1.0f};
    return spawn;
}

// The squared radius is the mass divided by pi: 100 gives 31.83, and its root 5.64 is the radius.
// A mass below zero is kept as the mass but gives a radius of 0, since its root would be NaN.
TEST(CellRecord, TheRadiusFollowsTheMassAndNeverTurnsNaN) {
    struct Case {
        std::int32_t Mass;
        float RadiusSqr;
        float Radius;
    };
    // A mass of 32768 or more arrives negative on the i16 spawn field.
    for (const Case& test :
         {Case{0, 0.0f, 0.0f}, Case{100, 31.830988f, 5.641896f}, Case{-32768, 0.0f, 0.0f}, Case{-1, 0.0f, 0.0f}}) {
        CellRecord record(Spawn(0), "name", nullptr);
        record.SetMass({42, test.Mass});
        EXPECT_EQ(record.Mass().Value(), test.Mass);
        EXPECT_FLOAT_EQ(record.RadiusSqr().Value(), test.RadiusSqr) << test.Mass;
        EXPECT_FLOAT_EQ(record.Radius().Value(), test.Radius) << test.Mass;
        EXPECT_FALSE(std::isnan(record.Radius().Value()));
    }
    // The constructor derives the radius too, so it needs the same guard as SetMass.
    const CellRecord negativeAtSpawn(Spawn(-5), "", nullptr);
    EXPECT_EQ(negativeAtSpawn.Radius().Value(), 0.0f);
}

TEST(CellRecord, TakesTheSpawnAndKeepsItsFixedParts) {
    const auto skin = std::make_shared<MassSkinData>(MassSkinEnum::Heart, Color{1, 0, 0, 1}, "heart");
    const CellRecord record(Spawn(100), "Bob", skin);
    EXPECT_EQ(record.ObjectId(), 42);
    EXPECT_EQ(record.Type(), BattleObjectTypeEnum::Blob);
    EXPECT_EQ(record.Skin(), skin.get());
    // The spawn's inertia is kept apart from the movement: the velocity starts at zero even though
    // the inertia is (1, -1).
    EXPECT_EQ(record.InitialInertia(), Vector2(1.0f, -1.0f));
    EXPECT_EQ(record.Position(), Vector2(3.0f, 4.0f));
    EXPECT_EQ(record.Velocity(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(record.OwnerName().Value(), "Bob");
    EXPECT_TRUE(record.HasOwner().Value());
    // The view position starts at the origin and is not copied from the spawn position (3, 4).
    EXPECT_EQ(record.ViewPosition(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(record.Movement().Value().ToString(), "MovementData((3.00, 4.00), (0.00, 0.00))");

    const CellRecord virus(Spawn(100, -1), "", nullptr);
    EXPECT_FALSE(virus.HasOwner().Value());
}

TEST(CellRecord, OwnerDisconnectedStopsTheCellAndNotifiesEachValueOnce) {
    CellRecord record(Spawn(100), "Bob", nullptr);
    record.SetMovement({42, {10.0f, 20.0f}, {2.0f, 3.0f}});
    std::vector<std::string> told;
    std::vector<DisposableHandle> subscriptions;
    subscriptions.push_back(record.Movement().Subscribe([&](const CellRecord::MovementData&) { told.push_back("M"); }));
    subscriptions.push_back(record.OwnerId().Subscribe([&](std::int32_t) { told.push_back("O"); }));
    subscriptions.push_back(record.HasOwner().Subscribe([&](bool) { told.push_back("H"); }));
    subscriptions.push_back(record.OwnerName().Subscribe([&](const std::string&) { told.push_back("N"); }));
    // Drops whatever was delivered on subscribing, so that the list holds just what the disconnect
    // causes.
    told.clear();

    record.OwnerDisconnected();
    std::ranges::sort(told);  // the derived value follows its source at once, before later subscribers
    EXPECT_EQ(told, (std::vector<std::string>{"H", "M", "N", "O"}));
    // The cell stops where it last was: the position of the last movement stays and the velocity
    // becomes zero.
    EXPECT_EQ(record.Position(), Vector2(10.0f, 20.0f));
    EXPECT_EQ(record.Velocity(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(record.OwnerId().Value(), -1);
    EXPECT_FALSE(record.HasOwner().Value());
    EXPECT_EQ(record.OwnerName().Value(), "");

    told.clear();
    // The first call changes the movement and is told; the second brings equal data and stays
    // silent, which leaves a single M.
    record.SetMovement({42, {1.0f, 1.0f}, {0.0f, 0.0f}});
    record.SetMovement({42, {1.0f, 1.0f}, {0.0f, 0.0f}});
    record.SetMass({42, 100});  // unchanged
    EXPECT_EQ(told, (std::vector<std::string>{"M"}));
    for (DisposableHandle& subscription : subscriptions) subscription.Dispose();
}

}  // namespace
}  // namespace Mitosa::Model
