#include "managed/game/effects/DamageThresholdResetEffect.h"

#include "managed/game/actions/ActionResolver.h"
#include "managed/game/actions/ActionScriptBase.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectReactions.h"
#include "managed/game/effects/EffectRoles.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/screens/GameEvent.h"
#include "managed/game/services/UnitAI.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(DamageThresholdResetEffect, Game::UnitEffectBase)
{
    c.Field("threshold", &Game::DamageThresholdResetEffect::threshold);
    c.Field("damageSum", &Game::DamageThresholdResetEffect::damageSum);
}

namespace Game
{
void DamageThresholdResetEffect::Update()
{
    if (cachedView == nullptr)
        cachedView = GetComponent<SpriteView>();
    if (!TessalyEngine::Object::IsAlive(unit) || !TessalyEngine::Object::IsAlive(cachedView) ||
        !TessalyEngine::Object::IsAlive(unit->view) || unit->GetInfo()->health <= 0)
        return;
    if (unit->view->currentAnimation == nullptr || !(*unit->view->currentAnimation == *LoopName()))
        cachedView->StartCoroutine(cachedView->MakeEffectRoutine(LoopName(), true, 10, false).Get());
}

void DamageThresholdResetEffect::OnResolveTarget(GameEvtResolveTarget* record)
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

void DamageThresholdResetEffect::Fire()
{
    for (int32_t i = 0; unit->actions != nullptr && i < unit->actions->Count(); i++)
        if ((*unit->actions)[i]->GetClass() == EffectRoles::ResetAction::StaticClass())
            (*unit->actions)[i]->cooldown = 0;
    UnitAI* ai = GetComponent<UnitAI>();
    if (ai == nullptr)
        return;
    if (ai->actionWeights != nullptr && ai->actionWeights->Length() >= 2)
        ai->actionWeights->Data()[1]->weight = 0;
    if (ai->extraWeights->Count() > 0)
        (*ai->extraWeights)[0]->weight = 0;
}

void DamageThresholdResetEffect::Start()
{
    UnitEffectBase::Start();
    ListenUnder(this, GameEvent::ResolveTargetKey());
}

pravix::Routine DamageThresholdResetEffect::EndRoutine()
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

pravix::String* DamageThresholdResetEffect::GetName()
{
    return EffectTexts::Name(EffectTextFamily::kA, TextId());
}

pravix::String* DamageThresholdResetEffect::GetDescription()
{
    pravix::String* text = EffectTexts::Description(EffectTextFamily::kA, TextId());
    text = EffectTexts::Fill(text, EffectTexts::SecondPlaceholder(), EffectTexts::Number(damageSum));
    return EffectTexts::Fill(text, EffectTexts::ThirdPlaceholder(), EffectTexts::Number(threshold));
}
} // namespace Game
