#include "managed/game/services/ScreenFormHider.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ScreenInfo.h"

GAME_CLASS(ScreenFormHider, TessalyEngine::PravixBehaviour)
{
    c.Field("hideOnLarge", &Game::ScreenFormHider::hideOnLarge);
    c.Field("hideOnSquarish", &Game::ScreenFormHider::hideOnSquarish);
    c.Field("hideOnOther", &Game::ScreenFormHider::hideOnOther);
}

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
