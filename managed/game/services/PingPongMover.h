#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
// Slides its sprite's object the distance to the side and back, for as long as it lives.
class PingPongMover : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PingPongMover, TessalyEngine::PravixBehaviour)
public:
    PingPongMover() = default;

    static constexpr int32_t kEaseCode = 21;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Start);
    pravix::Routine Move(float direction);

    PRAVIX_FIELD(distance, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(duration, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(sprite, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
};
} // namespace Game
