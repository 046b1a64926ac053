#pragma once
#include "Platform/FMOD/Types.h"

namespace FMOD
{
// The weight of each source channel in each output channel, for a pan and a gain: see AudioEngine.h.
void PanGains(int sourcechannels, int outputchannels, float pan, float gain, float gains[2][kMaxChannelsPerSound]);

struct Placement
{
    float gain;
    float pan;
    // Multiplies the channel's frequency: the Doppler shift.
    float pitch;
};

struct Placed
{
    Vector position, velocity;
    float minDistance, maxDistance;
    Vector coneOrientation;
    float coneInside, coneOutside, coneOutsideVolume;
    float spread, dopplerLevel;
};

struct Hearing
{
    Vector position, velocity, forward, up;
    float dopplerScale, distanceFactor, rolloffScale;
};

float Distance(const Placed& source, const Hearing& listener);
// The engine's own roll-off, when no roll-off callback is set.
float InverseRolloff(float distance, float mindistance, float maxdistance, float rolloffscale);
// Pan, cone and Doppler of a 3D channel heard by the listener; gain is the roll-off gain given.
Placement Place3D(const Placed& source, const Hearing& listener, float rolloffgain);
} // namespace FMOD
