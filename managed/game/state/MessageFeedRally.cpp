#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Collider.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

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
    HoverTooltip* tooltip = rallyButton->GetComponent<HoverTooltip>();
    const int32_t value = GameStateHub::Instance()->carriedValue;
    const int32_t threshold = GaugeThreshold();
    const bool ready = value >= threshold;
    pravix::String* source = LanguageManager::Get(ready ? RallyReadyKey() : RallyHintKey(), TextTableNames::General());
    auto* store = GameDataStore::Instance()->entries.Get();
    if (tooltip->description.Get() == m_RallyHint.Get() && m_RallyHint && source == m_RallyHintSource.Get() &&
        store == m_RallyHintStore.Get() && store != nullptr && store->Changes() == m_RallyHintStoreChanges &&
        value == m_RallyHintValue && threshold == m_RallyHintThreshold)
        return;
    // Reading the player's name may write its default first: the store's count is taken after.
    m_RallyHint = ready ? RallyHintReady() : RallyHintNotReady();
    tooltip->description = m_RallyHint;
    m_RallyHintSource = source;
    m_RallyHintStore = store;
    m_RallyHintStoreChanges = store != nullptr ? store->Changes() : 0;
    m_RallyHintValue = value;
    m_RallyHintThreshold = threshold;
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

void MessageFeed::OnRallyButton()
{
    GridUnit* unit = GameStateHub::Instance()->GetActiveUnit();
    if (rallyRunning || GameStateHub::Instance()->carriedValue < GaugeThreshold() || unit == nullptr ||
        unit->view->altLook)
        return;
    pravix::Ref<TessalyEngine::Collider> collider = rallyButton->GetComponent<TessalyEngine::Collider>();
    collider->SetEnabled(false);
    StartCoroutine(MakeRallyRoutine());
}

pravix::Routine MessageFeed::MakeRallyRoutine()
{
    rallyRunning = true;
    RallyGuard guard{this};
    SceneEndGuard sceneEnd{this};
    pravix::Ref<GameStateHub> hub = GameStateHub::Instance();
    pravix::Ref<GridUnit> unit = hub->GetActiveUnit();
    if (unit->busy)
    {
        sceneEnd.finished = true;
        co_return;
    }
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kRallyPause);

    GameAudio::Instance()->Play(RallySound(), false, false, false, kRallySoundVolume, 1, 0);
    unit->StartCoroutine(unit->MakeFinishRoutine(false).Get());
    unit->ClearMoveCells();
    unit->ClearTargetCells();
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> party = hub->CopyUnits();
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> standing =
        pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
    for (int32_t i = 0; i < party->Count(); i++)
        if ((*party)[i]->standby)
            standing->Add((*party)[i]);
    for (int32_t i = 0; i < standing->Count(); i++)
        co_yield (*standing)[i]->StartCoroutine((*standing)[i]->MakeStateRoutine(false, true).Get());

    pravix::Ref<KiteSpriteAnimation> animation = rallyButton->GetComponentInChildren<KiteSpriteAnimation>();
    animation->SetNamePrefix(RallyPrefix());
    animation->SetLoop(false);
    animation->SetFramesPerSecond(10);
    animation->Restart(false);
    pravix::Ref<UILabel> label = rallyButton->GetComponentInChildren<UILabel>();
    label->SetText(pravix::String::Empty());
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kRallyAnimationSeconds);

    SetActionBarShown(false);
    SetHudShown(false, true, 0.5f);
    co_yield hub->StartCoroutine(hub->MakeRestRoutine().Get());

    hub->firstStage = true;
    rallyButton->SetActive(false);
    unit->StartCoroutine(unit->MakeFinishRoutine(true).Get());
    SetActionBarShown(true);
    for (int32_t i = 0; i < standing->Count(); i++)
        co_yield (*standing)[i]->StartCoroutine((*standing)[i]->MakeStateRoutine(true, true).Get());

    pravix::String* key = pravix::String::Concat(
        pravix::String::Concat(RallyRecordPrefix(), pravix::Int32::ToString(StageProgress::GetCurrentIndex())),
        pravix::String::Concat(RallyRecordSeparator(), pravix::Int32::ToString(PlayerProfile::GetEntryCountStatic())));
    GameDataStore::Instance()->SetBool(key, true);
    sceneEnd.finished = true;
}
} // namespace Game
