// The skin numbers that packets carry. Incoming packets keep them as the wire gave them, since a newer server may
// send numbers this client does not know: check with `IsDefined` before looking anything up by one.
#pragma once

#include <cstdint>

#include "engine/base/enum.h"

namespace Mitosa::Net {

/// The look of a player's cells.
enum class PlayerSkinEnum : std::int32_t {
    Default = 0,
    Corpuscle = 1,
    Pollen = 2,
    Saw = 3,
    Amanita = 4,
    Spaghetti = 5,
    Crystal = 6,
    Mildew = 7,
    Cholera = 8,
    Plasticine = 9,
    NewYearCandy1 = 10,
    NewYearCandy2 = 11,
    NewYearCandy3 = 12,
    Aspergillus = 13,
    Amoeba = 14,
    Bacillus = 15,
    Volvox = 16,
    Proteus = 17,
};
REFLECT_ENUM(PlayerSkinEnum, Default, Corpuscle, Pollen, Saw, Amanita, Spaghetti, Crystal, Mildew, Cholera, Plasticine,
             NewYearCandy1, NewYearCandy2, NewYearCandy3, Aspergillus, Amoeba, Bacillus, Volvox, Proteus)

/// The emoticon shown on ejected mass; the shop and feed actions use the same numbers. There is no 10.
enum class MassSkinEnum : std::int32_t {
    Default = 0,
    Sad = 1,
    Funny = 2,
    Mad = 3,
    BigEyes = 4,
    HeadSpinning = 5,
    Dead = 6,
    Shield = 7,
    Attack = 8,
    Heart = 9,
    Hungry = 11,
    SnowBall = 12,
};
REFLECT_ENUM(MassSkinEnum, Default, Sad, Funny, Mad, BigEyes, HeadSpinning, Dead, Shield, Attack, Heart, Hungry,
             SnowBall)

}  // namespace Mitosa::Net
