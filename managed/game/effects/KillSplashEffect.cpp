#include "managed/game/effects/KillSplashEffect.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Random.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/BoostVisual.h"
#include "managed/game/effects/EffectReactions.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/services/GameEvent.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectDefeatMarkedRule.h"
#include "managed/game/state/EffectDefeatRule.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(KillSplashEffect, Game::UnitEffectBase) {}

namespace Game
{
void KillSplashEffect::OnResolvePair(GameEvtResolvePair* record)
{
    if (record->Unit.Get() != unit.Get())
        return;
    unit->pendingReactions += 1;
    lastEvent = record;
    StartCoroutine(SplashRoutine(record->Other).Get());
}

void KillSplashEffect::ShowSplash(int32_t depth)
{
    const TessalyEngine::Vector3 at = GetTransform()->GetPosition();
    EffectSpawner::Instance()->SpawnFrameSequence(SplashName(), 6, depth, GetTransform()->GetParent(), false, 10,
                                                  KitePivot::kCenter, at.x, at.y + 0.04f, at.z, 0);
}

pravix::Routine KillSplashEffect::SplashRoutine(GridUnit* fallenArgument)
{
    HeldReaction held(unit);
    pravix::Ref<GridUnit> fallen = fallenArgument;
    ShowSplash(ActionResolver::GetUnitDepth(fallen) + 1);
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> victims = GameStateHub::Instance()->FindSameSideAround(fallen, 1);
    for (int32_t i = 0; i < victims->Count(); i++)
    {
        pravix::Ref<GridUnit> victim = (*victims)[i];
        if (!TessalyEngine::Object::IsAlive(victim) || !victim->GetGameObject()->GetActiveSelf() ||
            victim->GetInfo()->health <= 0)
            continue;
        ShowSplash(ActionResolver::GetUnitDepth(victim) + 1);
        const int32_t roll = TessalyEngine::Random::Range(unit->attackValue, unit->attackValueB);
        ActionPayload* payload = pravix::NewObject<ActionPayload>(roll, unit, false, nullptr);
        unit->StartCoroutine(victim->GetInfo()->Run(payload, true, true, true).Get());
        if (victim->GetInfo()->health <= 0)
        {
            CompleteFirstStageGoal<EffectDefeatRule>();
            GameContentLists* lists = GameContentLists::Instance();
            if (lists->markedUnits != nullptr && lists->markedUnits->Contains(victim))
                CompleteFirstStageGoal<EffectDefeatMarkedRule>();
        }
        co_yield EffectShow::Wait(0.3f);
    }
    held.Release();
    co_yield EffectShow::Wait(0.5f);
}

void KillSplashEffect::Start()
{
    UnitEffectBase::Start();
    ListenUnder(this, GameEvent::ResolvePairKey());
    attackChange.Apply(unit, 1.0f + factor);
    EffectShow::Sound(BoostVisual::BoostSound(), 0.4f);
}

pravix::Routine KillSplashEffect::EndRoutine()
{
    attackChange.Undo(unit);
    StopListening(this, GameEvent::ResolvePairKey());
    return UnitEffectBase::EndRoutine();
}
} // namespace Game
