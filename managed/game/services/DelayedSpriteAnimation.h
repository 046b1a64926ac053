#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace Game
{
// Plays its object's sprite animation after a delay.
class DelayedSpriteAnimation : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DelayedSpriteAnimation, TessalyEngine::PravixBehaviour)
public:
    DelayedSpriteAnimation() = default;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, PlayAnimation);

    PRAVIX_FIELD(delay, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(namePrefix, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(loop, pravix::kFieldPublic, bool) = false;
};
} // namespace Game
