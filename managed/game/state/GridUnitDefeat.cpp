#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/StageDropList.h"
#include "managed/game/state/TraitComponent.h"
#include "managed/game/state/UnitAI.h"

namespace Game
{
namespace
{
int32_t CurrentBattleMode()
{
    ContentEntry* entry = ContentDatabase::currentEntry;
    const int32_t stage = GameStateHub::Instance()->stageIndex;
    if (entry == nullptr || entry->subEntryKinds == nullptr || stage < 0 || stage >= entry->subEntryKinds->Count())
        return -1;
    return (*entry->subEntryKinds)[stage];
}
} // namespace

bool GridUnit::TraitsAllowCounter()
{
    auto* traits = GetGameObject()->GetComponents(TessalyEngine::Object::RuntimeTypeOf<TraitComponent>());
    for (int32_t i = 0; i < traits->Length(); i++)
        if (!static_cast<TraitComponent*>((*traits)[i].Get())->allowsCounter)
            return false;
    return true;
}

pravix::Routine GridUnit::MakeTraitsRoutine()
{
    pravix::Ref<pravix::Array<pravix::Ref<TessalyEngine::Component>>> traits =
        GetGameObject()->GetComponents(TessalyEngine::Object::RuntimeTypeOf<TraitComponent>());
    for (int32_t i = 0; i < traits->Length(); i++)
    {
        pravix::Ref<TraitComponent> trait = static_cast<TraitComponent*>((*traits)[i].Get());
        trait->runCount = 0;
        co_yield trait->StartCoroutine(trait->MakeTraitRoutine().Get());
    }
}

void GridUnit::PayFallPenalty()
{
    const int32_t stage = StageProgress::GetCurrentIndex();
    PlayerProfile* profile = PlayerProfile::Instance();
    // The first stage has no entry before it: a fall there costs nothing.
    const int32_t slot = stage - 1;
    if (slot < 0 || slot >= profile->stagePenalties->Count())
        return;
    const int32_t penalty = (*profile->stagePenalties)[slot];
    MessageFeed* feed = MessageFeed::Instance();
    StartCoroutine(feed->MakeRoutine(-penalty).Get());
    feed->ShowText(LanguageSettings::Instance()->GetTextReplaced(PenaltyTextKey(), TextTableNames::General(),
                                                                 PenaltyPlaceholder(),
                                                                 pravix::Int32::ToString(penalty)),
                   false);
}

pravix::Routine GridUnit::MakeDefeatRoutine()
{
    const int32_t group = GetGroup();
    if (GameContentLists::Instance()->markedUnits->Contains(this) && CurrentBattleMode() == kEnduringMarkedMode)
    {
        if (group == 1)
            StartCoroutine(view->MakeEffectRoutine(EnduringAnimation(), true, 10, true).Get());
        co_return;
    }
    GameAudio::Instance()->Play(
        pravix::String::Concat(FallVoicePrefix(), pravix::Int32::ToString(TessalyEngine::Random::Range(1, 5))), false,
        false, false, 0.5f, 1.0f, 0.35f);
    GameStateHub* hub = GameStateHub::Instance();
    const int32_t stage = StageProgress::GetCurrentIndex();
    if (group == 0)
    {
        StartCoroutine(view->MakeEffectRoutine(FallAnimation(), true, 12, false).Get());
        co_yield StartCoroutine(MakeTraitsRoutine().Get());
        SetCellKind(GridCell::kFallen);
        StartCoroutine(MakeStateRoutine(false, true).Get());
        if (!hub->introRunning)
            PayFallPenalty();
        GameDataStore::Instance()->SetBool(
            pravix::String::Concat(
                pravix::String::Concat(FallenKeyPrefix(), pravix::Int32::ToString(stage)),
                pravix::String::Concat(FallenKeyJoiner(),
                                       pravix::Int32::ToString(PlayerProfile::GetEntryCountStatic()))),
            true);
    }
    else
    {
        // A foe switched off before it falls runs no routine of its own, and its traits have no one to act for.
        if (GetGameObject()->GetActiveInHierarchy())
            co_yield StartCoroutine(MakeTraitsRoutine().Get());
        SetCellOccupant(nullptr);
        SetCellKind(GridCell::kFree);
        view->FadeOut(kFallFadeSeconds);
        int32_t tier = TessalyEngine::Mathf::RoundToInteger(static_cast<float>(stage) * 0.5f);
        tier = tier < 0 ? 0 : (tier > 2 ? 2 : tier);
        const TessalyEngine::Vector3 at = GetTransform()->GetPosition();
        EffectSpawner::Instance()->SpawnFrameSequence(
            pravix::String::Concat(pravix::String::Concat(RewardEffectPrefix(), pravix::Int32::ToString(tier)),
                                   RewardEffectSuffix()),
            kRewardFrames, view->GetTopDepth() + 1, GetTransform()->GetParent(), false, 10, KitePivot::kCenter, at.x,
            at.y + (tier == 1 ? 0.05f : 0.04f), at.z, 0);
        UnitAI* ai = GetGameObject()->GetComponent<UnitAI>();
        const float bonus = PlayerProfile::Instance()->GetBonusStats()->rewardBonus;
        if (MessageFeed* feed = MessageFeed::Instance(); ai != nullptr && feed != nullptr)
            StartCoroutine(feed->MakeTimedRoutine(static_cast<float>(ai->rewardValue) * (bonus + 1)).Get());
        hub->defeatCount++;
        if (group == 1 && !GetInfo()->noDrop)
        {
            StageDropList* drops = StageDropList::Instance();
            drops->StartCoroutine(drops->MakeDropRoutine(this).Get());
        }
    }
    if (turnStarted)
    {
        if (!GetGameObject()->GetActiveSelf())
        {
            acted = true;
            moved = true;
            done = true;
            turnStarted = false;
            commandable = false;
            ClearTargetCells();
            ClearMoveCells();
            StopAllCoroutines();
            DestroyCursor();
            co_return;
        }
        co_yield StartCoroutine(MakeEndTurnRoutine().Get());
        StopAllCoroutines();
    }
    else if (GridCell* cell = GetCell())
        cell->SetHighlighted(false);
    if (group != 0)
        GetGameObject()->SetActive(false);
}
} // namespace Game
