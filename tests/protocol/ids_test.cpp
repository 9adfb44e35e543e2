/*
 * Pins down how room and server ids compare, hash and print, and which cluster names parse. The
 * hash values are fixed numbers, so a change in the formula shows here.
 */
#include <gtest/gtest.h>

#include "protocol/ids/room_id.h"
#include "protocol/ids/server_id.h"
#include "support/log_watch.h"

namespace Mitosa::Net {
namespace {

TEST(RoomId, EqualityLeavesTheTypeOut) {
    // Empty is En with -1 for server and room, so the cluster still counts on the next line.
    EXPECT_EQ(RoomId(ClusterEnum::En, -1, -1, RoomType::Team), RoomId::Empty);
    EXPECT_NE(RoomId(ClusterEnum::None, -1, -1, RoomType::FFA), RoomId::Empty);
    EXPECT_NE(RoomId(ClusterEnum::Eu, 2, 3, RoomType::FFA), RoomId(ClusterEnum::Eu, 2, 4, RoomType::FFA));
    EXPECT_EQ(RoomId::Empty.ServerId(), ServerId::Empty);
}

TEST(RoomId, HashesAndTextsAreTheStoredOnes) {
    // With Eu as 1: 397 ^ 2 is 399, 399 * 397 is 158403, and ^ 3 gives 158400.
    EXPECT_EQ(RoomId(ClusterEnum::Eu, 2, 3, RoomType::Fast).GetHashCode(), 158400);
    // En is 2, and 794 ^ -1 is -795.
    EXPECT_EQ(ServerId::Empty.GetHashCode(), -795);
    // The products wrap in 32 bits instead of overflowing.
    EXPECT_EQ(RoomId(ClusterEnum::Ru, 0x7FFFFFFF, 0x7FFFFFFF, RoomType::FFA).GetHashCode(),
              static_cast<std::int32_t>((3u * 397u ^ 0x7FFFFFFFu) * 397u ^ 0x7FFFFFFFu));
    EXPECT_EQ(RoomId(ClusterEnum::Eu, 2, 3, RoomType::Fast).ToString(), "RoomId(Eu, 2, 3)");
    EXPECT_EQ(ServerId::Empty.ToString(), "ServerId(En, -1)");
}

TEST(ClusterEnum, OnlyTwoSpellingsOfEachClusterParse) {
    EXPECT_EQ(ClusterEnumExtensions::Parse("eu"), ClusterEnum::Eu);
    EXPECT_EQ(ClusterEnumExtensions::Parse("En"), ClusterEnum::En);
    EXPECT_EQ(ClusterEnumExtensions::Parse("ru"), ClusterEnum::Ru);
    Mitosa::Testing::ExpectLog("Unknown cluster: EU");
    EXPECT_EQ(ClusterEnumExtensions::Parse("EU"), ClusterEnum::None);
    EXPECT_EQ(ClusterEnumExtensions::ToLegacyString(ClusterEnum::Ru), "ru");
    EXPECT_THROW(ClusterEnumExtensions::ToLegacyString(ClusterEnum::None), std::out_of_range);
}

}  // namespace
}  // namespace Mitosa::Net
