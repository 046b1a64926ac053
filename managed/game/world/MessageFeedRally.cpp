#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Collider.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/content/PlayerProfile.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/LanguageSettings.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/TextTableNames.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/world/MessageFeed.h"

namespace Game
{
pravix::String* MessageFeed::RallyHintNotReady()
{
    pravix::String* text = LanguageSettings::Instance()->GetTextReplaced(
        RallyHintKey(), TextTableNames::General(), PlayerNamePlaceholder(), PlayerProfile::GetOwnName());
    return pravix::String::Concat(
        pravix::String::Concat(text, RallyHintValueSeparator()),
        pravix::String::Concat(pravix::String::Concat(pravix::Int32::ToString(GameStateHub::Instance()->carriedValue),
                                                      RallyHintThresholdSeparator()),
                               pravix::Int32::ToString(GaugeThreshold())));
}

pravix::String* MessageFeed::RallyHintReady()
{
    return LanguageSettings::Instance()
        ->GetTextReplaced(RallyReadyKey(), TextTableNames::General(), PlayerNamePlaceholder(),
                          PlayerProfile::GetOwnName())
        ->Replace(RallyReadySearch(), RallyReadyReplacement());
}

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
    // The button's looks are its animated face; a button without one keeps the look it has.
    KiteSpriteAnimation* face = rallyButton->GetComponentInChildren<KiteSpriteAnimation>();
    if (face == nullptr)
        return;
    if (hub->carriedValue < GaugeThreshold())
        ShowRallyIdleLook();
    else if (!face->GetEnabled())
        StartCoroutine(MakeRallyReadyRoutine());
}

void MessageFeed::UpdateRallyHint()
{
    if (!rallyButton->GetActiveSelf())
        return;
    rallyButton->GetComponent<HoverTooltip>()->description =
        GameStateHub::Instance()->carriedValue < GaugeThreshold() ? RallyHintNotReady() : RallyHintReady();
}

void MessageFeed::ShowRallyIdleLook()
{
    KiteSpriteAnimation* face = rallyButton->GetComponentInChildren<KiteSpriteAnimation>();
    KiteSprite* sprite = rallyButton->GetComponentInChildren<KiteSprite>();
    if (face == nullptr || sprite == nullptr)
        return;
    face->SetEnabled(false);
    sprite->SetSpriteName(RallyIdleSprite());
    sprite->MakePixelPerfect();
}

pravix::Routine MessageFeed::MakeRallyReadyRoutine()
{
    GameAudio::Instance()->Play(RallyReadySound(), false, false, false, 0.5f, 1, 0);
    pravix::Ref<KiteSpriteAnimation> animation = rallyButton->GetComponentInChildren<KiteSpriteAnimation>();
    if (animation == nullptr)
        co_return;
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
