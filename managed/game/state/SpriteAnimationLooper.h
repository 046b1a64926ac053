#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
// Plays its object's sprite animation once, pauses for a random 0.3 to 2 s, and plays it again, for as
// long as it is enabled.
class SpriteAnimationLooper : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SpriteAnimationLooper, TessalyEngine::PravixBehaviour)
public:
    SpriteAnimationLooper() = default;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, OnDisable);
    // One play and its pause; each loop is a new copy started by name, so stopping by name ends it.
    PRAVIX_MESSAGE(pravix::Routine, LoopRoutine);

    PRAVIX_FIELD(namePrefix, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(animation, pravix::kFieldPublic, pravix::Ref<KiteSpriteAnimation>);
};
} // namespace Game
