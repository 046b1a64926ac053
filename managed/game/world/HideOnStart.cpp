#include "managed/game/world/HideOnStart.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(HideOnStart, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void HideOnStart::Start()
{
    if (hide)
        GetGameObject()->SetActive(false);
}
} // namespace Game
