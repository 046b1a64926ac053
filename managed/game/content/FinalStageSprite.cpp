#include "managed/game/content/FinalStageSprite.h"

#include "managed/game/content/FlowController.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

GAME_CLASS(FinalStageSprite, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void FinalStageSprite::Awake()
{
    sprite = GetComponent<KiteSprite>();
}

void FinalStageSprite::Start()
{
    sprite->SetEnabled(FlowController::FinalStageSwitch);
}
} // namespace Game
