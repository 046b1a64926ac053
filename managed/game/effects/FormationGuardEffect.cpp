#include "managed/game/effects/FormationGuardEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(FormationGuardEffect, Game::UnitEffectBase) {}

namespace Game
{
void FormationGuardEffect::Recount()
{
    const int32_t allies = GameStateHub::Instance()->FindSameSideAround(unit, 1)->Count();
    const int32_t next = amountPerAlly * allies;
    unit->GetInfo()->defence += next - bonus;
    bonus = next;
}

void FormationGuardEffect::Start()
{
    UnitEffectBase::Start();
    Recount();
    countsDown = false;
    StartCoroutine(Visual().Show(unit, nullptr).Get());
}

pravix::Routine FormationGuardEffect::TurnRoutine()
{
    StartCoroutine(Visual().Show(unit, nullptr).Get());
    Recount();
    co_return;
}

pravix::Routine FormationGuardEffect::EndRoutine()
{
    if (TessalyEngine::Object::IsAlive(unit))
        unit->GetInfo()->defence -= bonus;
    bonus = 0;
    return UnitEffectBase::EndRoutine();
}
} // namespace Game
