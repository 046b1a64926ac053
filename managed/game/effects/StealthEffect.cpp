#include "managed/game/effects/StealthEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/BoostVisual.h"
#include "managed/game/effects/EffectReactions.h"
#include "managed/game/effects/EffectRoles.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/services/GameEvent.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(StealthEffect, Game::UnitEffectBase) {}

namespace Game
{
pravix::Routine StealthEffect::StealthRoutine()
{
    // A stealth that lasts until something ends it gives a companion that lasts as long.
    auto* added =
        unit->GetInfo()->AddEffect<EffectRoles::StealthCompanion>(unit->GetGroup(), countsDown ? turnsLeft : -1, false);
    added->factor = factor;
    companion = added;
    EffectShow::Sound(BoostVisual::BoostSound(), 0.4f);
    if (TessalyEngine::Object::IsAlive(unit->view))
        unit->view->SetAlpha(kHiddenAlpha);
    co_return;
}

void StealthEffect::OnResolveSource(GameEvtResolveSource* record)
{
    if (record->Unit.Get() != unit.Get() || endStarted)
        return;
    unit->pendingReactions += 1;
    reactionHeld = true;
    ShowEffectFeedText(BrokenTextKey());
    StartCoroutine(EndRoutine().Get());
}

void StealthEffect::Start()
{
    UnitEffectBase::Start();
    unit->GetInfo()->detectable = false;
    ListenUnder(this, GameEvent::ResolveSourceKey());
    StartCoroutine(StealthRoutine().Get());
}

pravix::Routine StealthEffect::EndRoutine()
{
    if (endStarted)
        co_return;
    endStarted = true;
    HeldReaction held(reactionHeld ? unit.Get() : nullptr);
    reactionHeld = false;
    if (TessalyEngine::Object::IsAlive(companion))
        co_yield StartCoroutine(companion->EndRoutine().Get());
    unit->GetInfo()->detectable = true;
    if (TessalyEngine::Object::IsAlive(unit->view))
        unit->view->FadeTo(1.0f, 0.5f);
    co_yield EffectShow::Wait(0.5f);
    held.Release();
    StopListening(this, GameEvent::ResolveSourceKey());
    if (TessalyEngine::Object::IsAlive(this))
        TessalyEngine::Object::DestroyImmediate(this);
}
} // namespace Game
