#include "managed/game/effects/KillRewardStanceEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectHeal.h"
#include "managed/game/effects/EffectReactions.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/services/GameEvent.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(KillRewardStanceEffect, Game::UnitEffectBase) {}

namespace Game
{
void KillRewardStanceEffect::Listen()
{
    ListenUnder(this, GameEvent::ResolvePairKey());
}

void KillRewardStanceEffect::OnResolvePair(GameEvtResolvePair* record)
{
    if (unit == nullptr || record->Unit.Get() != unit.Get())
        return;
    unit->pendingReactions += 1;
    StartCoroutine(RewardRoutine().Get());
}

pravix::Routine KillRewardStanceEffect::RewardRoutine()
{
    HeldReaction held(unit);
    if (mode == 1)
    {
        ShowEffectFeedText(HealTextKey());
        co_yield MakeFractionHealRoutine(unit, unit, healFraction);
    }
    else
    {
        ShowEffectFeedText(ChargeTextKey());
        unit->AdvanceActionCounters(chargeAmount);
    }
    held.Release();
    co_yield EffectShow::Wait(0.5f);
}

pravix::Routine KillRewardStanceEffect::MakeToggleRoutine()
{
    if (unit == nullptr)
    {
        unit = GetComponent<GridUnit>();
        Listen();
        mode = 1;
    }
    pravix::String* visual;
    if (mode != 0)
    {
        mode = 0;
        visual = ChargeVisual();
    }
    else
    {
        mode = 1;
        visual = HealVisual();
    }
    pravix::Ref<SpriteView> view = unit->view;
    if (!TessalyEngine::Object::IsAlive(view))
        co_return;
    view->StartCoroutine(view->MakeEffectRoutine(TogglePoseName(), false, 10, true).Get());
    co_yield view->MakeTimedRoutine(5);
    EffectSpawner::Instance()->SpawnAtTarget(visual, EffectAnchor::kHigh, unit, false, 10, KitePivot::kCenter, nullptr,
                                             0);
    co_yield view->MakeAnimationRoutine();
}

void KillRewardStanceEffect::Start()
{
    // A toggle before the start found the unit and chose the mode, which the start keeps.
    const bool toggledBeforeStart = unit != nullptr;
    UnitEffectBase::Start();
    countsDown = false;
    Listen();
    if (!toggledBeforeStart)
        mode = 1;
}

pravix::Routine KillRewardStanceEffect::EndRoutine()
{
    StopListening(this, GameEvent::ResolvePairKey());
    return UnitEffectBase::EndRoutine();
}

pravix::String* KillRewardStanceEffect::GetName()
{
    return EffectTexts::Name(EffectTextFamily::kA, mode == 1 ? HealStem() : ChargeStem());
}

pravix::String* KillRewardStanceEffect::GetDescription()
{
    if (mode != 1)
        return EffectTexts::Description(EffectTextFamily::kA, ChargeStem());
    return EffectTexts::Description(EffectTextFamily::kA, HealStem(), EffectTexts::Number(healFraction));
}
} // namespace Game
