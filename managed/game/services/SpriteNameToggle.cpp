#include "managed/game/services/SpriteNameToggle.h"

#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(SpriteNameToggle, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void SpriteNameToggle::Awake()
{
    sprite = GetComponent<KiteSprite>();
}

void SpriteNameToggle::Toggle()
{
    sprite->SetSpriteName(showA ? spriteNameA.Get() : spriteNameB.Get());
    showA = !showA;
}
} // namespace Game
