#include "managed/game/services/ScreenFormHider.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ScreenInfo.h"

GAME_CLASS(ScreenFormHider, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void ScreenFormHider::Apply()
{
    bool hide = false;
    switch (ScreenInfo::GetFormClass())
    {
    case 0:
        hide = hideOnOther;
        break;
    case 1:
        hide = hideOnSquarish;
        break;
    case 2:
        hide = hideOnLarge;
        break;
    default:
        break;
    }
    if (hide)
        GetGameObject()->SetActive(false);
}
} // namespace Game
