#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The player of an extra scene: its phase counts from 0 at its start, and the game mode scales its values.
// The scene's own behaviours play it for the name it was begun with, set stopFlag when the player stops it
// early and destroy the player's object when it is over.
class ScenePlayer : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ScenePlayer, TessalyEngine::PravixBehaviour)
public:
    ScenePlayer() = default;

    // The game mode's scene value multiplier, 1 (and stored) before any mode was applied.
    static float GetValueFactor();
    // Starts the scene for the named unit at its first phase.
    void Begin(pravix::String* name);

    pravix::Ref<pravix::String> playedName;
    PRAVIX_FIELD(stopFlag, pravix::kFieldPublic, bool) = false;

    static inline int32_t phase = 0;
};
} // namespace Game
