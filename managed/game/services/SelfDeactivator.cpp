#include "managed/game/services/SelfDeactivator.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(SelfDeactivator, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void SelfDeactivator::Deactivate()
{
    GetGameObject()->SetActive(false);
}
} // namespace Game
