#include "managed/game/battle/HideWhenFlag.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameDataStore.h"

GAME_CLASS(HideWhenFlag, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void HideWhenFlag::Apply()
{
    if (GameDataStore::Instance()->GetBoolOr(flagKey, false))
        GetGameObject()->SetActive(false);
}
} // namespace Game
