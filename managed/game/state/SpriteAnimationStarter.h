#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
// Starts its object's sprite animation once, playing it through, after a random whole-second delay or on
// the next frame.
class SpriteAnimationStarter : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SpriteAnimationStarter, TessalyEngine::PravixBehaviour)
public:
    SpriteAnimationStarter() = default;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, OnDisable);
    PRAVIX_MESSAGE(pravix::Routine, StartRoutine);

    PRAVIX_FIELD(randomDelay, pravix::kFieldPublic, bool) = false;
    // The delay is at least minDelay and below maxDelay seconds (minDelay when they are equal).
    PRAVIX_FIELD(minDelay, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(maxDelay, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(animation, pravix::kFieldPublic, pravix::Ref<KiteSpriteAnimation>);
};
} // namespace Game
