#include "managed/game/services/DelayedSpriteAnimation.h"

#include "Platform/Pravix/CultureInfo.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(DelayedSpriteAnimation, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void DelayedSpriteAnimation::Start()
{
    GetComponent<KiteSpriteAnimation>()->RebuildFrames();
    Invoke(pravix::Literal<"PlayAnimation">(), delay);
}

void DelayedSpriteAnimation::PlayAnimation()
{
    KiteSpriteAnimation* animation = GetComponent<KiteSpriteAnimation>();
    animation->SetNamePrefix(namePrefix.Get());
    animation->SetLoop(loop);
    animation->Restart(false);
}
} // namespace Game
