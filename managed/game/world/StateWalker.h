#pragma once

#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.StateWalker: at the start, walks its legacy animation's states and logs "<name>: state <state>, <length>
// s" for each; plays the state named by leapState, puts it at sampleTime, samples it and logs
// "<name>: <state> sampled at <time> s, x = <x>"; then plays its audio source's clip at volume, logging
// "<name>: playing <clip> at volume <volume>". A run's log shows the states and the pose they gave.
class StateWalker : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(StateWalker, TessalyEngine::PravixBehaviour)
public:
    StateWalker() = default;

    PRAVIX_MESSAGE(void, Start);

    PRAVIX_FIELD(leapState, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(sampleTime, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(volume, pravix::kFieldPublic, float) = 1;

private:
    void Say(const char* line);
};
} // namespace Game
