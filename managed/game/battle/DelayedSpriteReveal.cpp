#include "managed/game/battle/DelayedSpriteReveal.h"

#include "Platform/Pravix/Object.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

GAME_CLASS(DelayedSpriteReveal, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void DelayedSpriteReveal::Start()
{
    pravix::Ref<KiteSpriteAnimation>(GetComponent<KiteSpriteAnimation>())->SetEnabled(false);
    pravix::Ref<KiteSprite>(GetComponent<KiteSprite>())->SetEnabled(false);
    Invoke(pravix::Literal<"Reveal">(), delay);
}

void DelayedSpriteReveal::Reveal()
{
    pravix::Ref<KiteSprite>(GetComponent<KiteSprite>())->SetEnabled(true);
    const pravix::Ref<KiteSpriteAnimation> animation = GetComponent<KiteSpriteAnimation>();
    animation->SetEnabled(true);
    animation->RebuildFrames();
}
} // namespace Game
