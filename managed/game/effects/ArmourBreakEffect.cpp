#include "managed/game/effects/ArmourBreakEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(ArmourBreakEffect, Game::UnitEffectBase) {}

namespace Game
{
pravix::Routine ArmourBreakEffect::ShowRoutine()
{
    EffectShow::AtUnit(VisualName(), unit);
    EffectShow::Sound(SoundName(), 0.4f);
    co_yield nullptr;
}

void ArmourBreakEffect::Start()
{
    UnitEffectBase::Start();
    ActionResolver* info = unit->GetInfo();
    defenceRemoved = info->defence;
    info->defence = 0;
    StartCoroutine(ShowRoutine().Get());
}

pravix::Routine ArmourBreakEffect::EndRoutine()
{
    unit->GetInfo()->defence += defenceRemoved;
    defenceRemoved = 0;
    return UnitEffectBase::EndRoutine();
}
} // namespace Game
