#include "managed/game/effects/FragileAttackBoostEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectReactions.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/services/GameEvent.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(FragileAttackBoostEffect, Game::UnitEffectBase) {}

namespace Game
{
void FragileAttackBoostEffect::OnResolveTarget(GameEvtResolveTarget* record)
{
    if (record->Unit.Get() != unit.Get() || endStarted)
        return;
    unit->pendingReactions += 1;
    reactionHeld = true;
    lastEvent = record;
    StartCoroutine(EndRoutine().Get());
}

void FragileAttackBoostEffect::Start()
{
    UnitEffectBase::Start();
    unit = GetComponent<GridUnit>();
    ListenUnder(this, GameEvent::ResolveTargetKey());
    attackChange.Apply(unit, 1.0f + factor);
    StartCoroutine(Visual().Show(unit, &visual).Get());
}

pravix::Routine FragileAttackBoostEffect::EndRoutine()
{
    if (endStarted)
        co_return;
    endStarted = true;
    HeldReaction held(reactionHeld ? unit.Get() : nullptr);
    reactionHeld = false;
    attackChange.Undo(unit);
    held.Release();
    co_yield EffectShow::Wait(0.5f);
    StopListening(this, GameEvent::ResolveTargetKey());
    if (TessalyEngine::Object::IsAlive(this))
        TessalyEngine::Object::DestroyImmediate(this);
}
} // namespace Game
