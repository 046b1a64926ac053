#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"

namespace Game
{
// The item stat kinds. A kind that adds to a stat block is named after its field, which is how the stat
// roll and the saved item texts reach it; reach, surge and tier name no field.
enum class StatKind : int32_t
{
    pointsA = 0,
    actionPower = 1,
    pointsC = 2,
    reach = 3,
    pointsB = 4,
    rateB = 5,
    rateC = 6,
    rateA = 7,
    pointsD = 8,
    surge = 9,
    tier = 10,
    pointsH = 11,
    extra07 = 12,
    extra10 = 13,
    extra06 = 14,
};
} // namespace Game

PRAVIX_ENUM(Game::StatKind)
