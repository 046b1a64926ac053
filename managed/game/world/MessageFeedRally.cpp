#include "Platform/Pravix/Heap.h"
#include "managed/engine/Collider.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/world/MessageFeed.h"

namespace Game
{
void MessageFeed::UpdateRallyButton()
{
    GameStateHub* hub = GameStateHub::Instance();
    GridUnit* unit = hub->GetActiveUnit();
    if (unit == nullptr)
        return;
    if (unit->view->altLook || unit->GetGroup() != 0)
    {
        rallyButton->SetActive(false);
        return;
    }
    rallyButton->SetActive(true);
    rallyButton->GetComponent<TessalyEngine::Collider>()->SetEnabled(true);
    if (hub->carriedValue < GaugeThreshold())
        ShowRallyIdleLook();
    else if (!rallyButton->GetComponentInChildren<KiteSpriteAnimation>()->GetEnabled())
        StartCoroutine(MakeRallyReadyRoutine());
}

void MessageFeed::ShowRallyIdleLook()
{
    rallyButton->GetComponentInChildren<KiteSpriteAnimation>()->SetEnabled(false);
    KiteSprite* sprite = rallyButton->GetComponentInChildren<KiteSprite>();
    sprite->SetSpriteName(RallyIdleSprite());
    sprite->MakePixelPerfect();
}

pravix::Routine MessageFeed::MakeRallyReadyRoutine()
{
    GameAudio::Instance()->Play(RallyReadySound(), false, false, false, 0.5f, 1, 0);
    KiteSpriteAnimation* animation = rallyButton->GetComponentInChildren<KiteSpriteAnimation>();
    animation->SetEnabled(true);
    animation->SetNamePrefix(RallyIntroPrefix());
    animation->SetLoop(false);
    animation->SetFramesPerSecond(10);
    animation->Restart(false);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(1.6f);
    animation->SetNamePrefix(RallyLoopPrefix());
    animation->SetLoop(true);
    animation->SetFramesPerSecond(5);
    animation->Restart(false);
}
} // namespace Game
