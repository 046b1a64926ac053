#include "managed/game/world/GameObjectActivator.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(GameObjectActivator, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void GameObjectActivator::Activate()
{
    target->SetActive(true);
}
} // namespace Game
