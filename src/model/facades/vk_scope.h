// The permissions an app may ask of a VK account, sent by name.
#pragma once

#include <cstdint>

#include "engine/base/enum.h"

namespace Mitosa::Model {

enum class VkScopeEnum : std::int32_t {
    NOTIFY = 0,
    FRIENDS = 1,
    PHOTOS = 2,
    AUDIO = 3,
    VIDEO = 4,
    STORIES = 5,
    PAGES = 6,
    STATUS = 7,
    NOTES = 8,
    MESSAGES = 9,
    WALL = 10,
    ADS = 11,
    OFFLINE = 12,
    DOCS = 13,
    GROUPS = 14,
    NOTIFICATIONS = 15,
    STATS = 16,
    EMAIL = 17,
    MARKET = 18,
    PHONE = 19,
};
REFLECT_ENUM(VkScopeEnum, NOTIFY, FRIENDS, PHOTOS, AUDIO, VIDEO, STORIES, PAGES, STATUS, NOTES, MESSAGES, WALL, ADS,
             OFFLINE, DOCS, GROUPS, NOTIFICATIONS, STATS, EMAIL, MARKET, PHONE)

}  // namespace Mitosa::Model
