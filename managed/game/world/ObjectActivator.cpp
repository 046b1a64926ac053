#include "managed/game/world/ObjectActivator.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(ObjectActivator, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void ObjectActivator::Start()
{
    targetObject->SetActive(true);
}
} // namespace Game
