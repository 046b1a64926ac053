#pragma once
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/state/ActionResolver.h"

namespace Game
{
// Game.HealthFloor: keeps its unit standing: every frame a health of 0 or less becomes 1.
class HealthFloor : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(HealthFloor, TessalyEngine::PravixBehaviour)
public:
    HealthFloor() = default;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);

    PRAVIX_FIELD(unitInfo, pravix::kFieldPublic, pravix::Ref<ActionResolver>);
};
} // namespace Game
