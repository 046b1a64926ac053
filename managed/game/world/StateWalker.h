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

    pravix::Ref<pravix::String> leapState;
    float sampleTime = 0;
    float volume = 1;

private:
    void Say(const char* line);
};
} // namespace Game
