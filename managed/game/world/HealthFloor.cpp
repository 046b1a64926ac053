#include "managed/game/world/HealthFloor.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(HealthFloor, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void HealthFloor::Start()
{
    unitInfo = GetComponent<ActionResolver>();
}

void HealthFloor::Update()
{
    if (unitInfo->health <= 0)
        unitInfo->health = 1;
}
} // namespace Game
