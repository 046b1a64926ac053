#include "managed/game/battle/DestroyAfterDelay.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(DestroyAfterDelay, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void DestroyAfterDelay::Start()
{
    TessalyEngine::Object::Destroy(GetGameObject(), delay);
}
} // namespace Game
