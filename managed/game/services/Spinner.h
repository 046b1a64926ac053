#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
// Turns its object about its own z axis.
class Spinner : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Spinner, TessalyEngine::PravixBehaviour)
public:
    Spinner() = default;

    PRAVIX_MESSAGE(void, Update);

    PRAVIX_FIELD(degreesPerSecond, pravix::kFieldPublic, float) = 0;
};
} // namespace Game
