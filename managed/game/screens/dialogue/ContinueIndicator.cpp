#include "managed/game/screens/dialogue/ContinueIndicator.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

GAME_CLASS(ContinueIndicator, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void ContinueIndicator::Show()
{
    GetGameObject()->SetActive(true);
    GetGameObject()->GetComponent<KiteSpriteAnimation>()->Restart(false);
}

void ContinueIndicator::Hide()
{
    GetGameObject()->SetActive(false);
}
} // namespace Game
