#include "managed/game/effects/EmpowerEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(EmpowerEffect, Game::UnitEffectBase) {}

namespace Game
{
void EmpowerEffect::Start()
{
    UnitEffectBase::Start();
    attackChange.Apply(unit, 1.0f + powerScale);
    moveChange.Apply(unit, moveBonus);
    StartCoroutine(ShowRoutine().Get());
}

pravix::Routine EmpowerEffect::ShowRoutine()
{
    EffectShow::AtUnit(VisualName(), unit);
    EffectShow::Sound(SoundName(), 0.4f);
    co_yield nullptr;
}

pravix::Routine EmpowerEffect::EndRoutine()
{
    attackChange.Undo(unit);
    moveChange.Undo(unit);
    return UnitEffectBase::EndRoutine();
}
} // namespace Game
