#include "managed/game/screens/NextArrow.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

GAME_CLASS(NextArrow, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void NextArrow::Show()
{
    GetGameObject()->SetActive(true);
    if (auto* animation = GetComponent<KiteSpriteAnimation>())
        animation->Restart(false);
}

void NextArrow::Hide()
{
    GetGameObject()->SetActive(false);
}
} // namespace Game
