#pragma once
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Leaves a new game's set-up screens for its first battle, as the title's Start does once nothing is left to
// set up. Main thread only.
class FirstMissionStart : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(FirstMissionStart, TessalyEngine::PravixBehaviour)
public:
    FirstMissionStart() = default;

    // The scene's way-on button sends it.
    PRAVIX_MESSAGE(void, Begin);
};
} // namespace Game
