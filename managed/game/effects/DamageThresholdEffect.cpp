#include "managed/game/effects/DamageThresholdEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectReactions.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameEvent.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectTriggerRule.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(DamageThresholdEffect, Game::UnitEffectBase)
{
    c.Flags(pravix::kTypeAbstract);
}

namespace Game
{
void DamageThresholdEffect::Update()
{
    if (cachedView == nullptr)
        cachedView = GetComponent<SpriteView>();
    if (!TessalyEngine::Object::IsAlive(unit) || !TessalyEngine::Object::IsAlive(cachedView) ||
        !TessalyEngine::Object::IsAlive(unit->view) || unit->GetInfo()->health <= 0)
        return;
    if (unit->view->currentAnimation == nullptr || !(*unit->view->currentAnimation == *KindLoopName()))
        cachedView->StartCoroutine(cachedView->MakeEffectRoutine(KindLoopName(), true, 10, false).Get());
}

void DamageThresholdEffect::OnResolveTarget(GameEvtResolveTarget* record)
{
    if (record->Unit.Get() != unit.Get() || endStarted)
        return;
    damageSum += record->Amount;
    if (damageSum < threshold)
        return;
    unit->pendingReactions += 1;
    reactionHeld = true;
    Fire();
    StartCoroutine(EndRoutine().Get());
}

void DamageThresholdEffect::Start()
{
    UnitEffectBase::Start();
    ListenUnder(this, GameEvent::ResolveTargetKey());
}

pravix::Routine DamageThresholdEffect::EndRoutine()
{
    if (endStarted)
        co_return;
    endStarted = true;
    HeldReaction held(reactionHeld ? unit.Get() : nullptr);
    reactionHeld = false;
    held.Release();
    co_yield EffectShow::Wait(0.5f);
    if (TessalyEngine::Object::IsAlive(cachedView))
        cachedView->StartCoroutine(
            cachedView->MakeEffectRoutine(SpriteView::IdleName(), false, SpriteView::kIdleFramesPerSecond, true).Get());
    StopListening(this, GameEvent::ResolveTargetKey());
    if (TessalyEngine::Object::IsAlive(this))
        TessalyEngine::Object::DestroyImmediate(this);
}

pravix::String* DamageThresholdEffect::GetName()
{
    return EffectTexts::Name(EffectTextFamily::kA, KindTextId());
}

pravix::String* DamageThresholdEffect::GetDescription()
{
    return EffectTexts::Description(EffectTextFamily::kA, KindTextId(), EffectTexts::Number(damageSum),
                                    EffectTexts::Number(threshold));
}

void DamageThresholdEffect::Fire()
{
    if (unit->actions != nullptr && unit->actions->Count() > 0)
        (*unit->actions)[0]->cooldown = 0;
    // A unit without a computer logic has no preset action to play; the rest still holds.
    if (UnitAI* ai = GetComponent<UnitAI>())
        ai->usePreferredAction = true;
    CompleteFirstStageGoal<EffectTriggerRule>();
}
} // namespace Game
