#pragma once
#include "Platform/Pravix/String.h"

namespace Game
{
// How a threat relocation goes: whether a pick without a top threat takes its threat back, the vanishing
// animation and its sound after a delay, a pause once the unit has reappeared, and the arrival's sound after
// its delay and its animation.
struct RelocationLook
{
    bool unscoredPickGoesBack;
    pravix::String* vanishAnimation;
    pravix::String* vanishSound;
    float vanishSoundDelay;
    float arrivalPause;
    pravix::String* arrivalSound;
    float arrivalSoundDelay;
    pravix::String* arrivalAnimation;
};
} // namespace Game
