#pragma once
#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
// Game.IdleBlinkAnimation: plays its object's sprite animation once, at random intervals of 60 to 300 s,
// so an idle figure blinks now and then and never within its first minute.
class IdleBlinkAnimation : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(IdleBlinkAnimation, TessalyEngine::PravixBehaviour)
public:
    IdleBlinkAnimation() = default;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, OnEnable);

    pravix::Routine MakeBlinkRoutine();

    static constexpr int32_t kFramesPerSecond = 10;

    PRAVIX_FIELD(animation, pravix::kFieldPublic, pravix::Ref<KiteSpriteAnimation>);
};
} // namespace Game
