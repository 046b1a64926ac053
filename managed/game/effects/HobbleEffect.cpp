#include "managed/game/effects/HobbleEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/state/GridUnit.h"
#include <algorithm>

GAME_CLASS(HobbleEffect, Game::UnitEffectBase) {}

namespace Game
{
void HobbleEffect::Start()
{
    if (!StartOnUnit())
        return;
    const int32_t before = unit->moveRange;
    unit->moveRange = std::max(before - movePenalty, 1);
    moveRemoved = before - unit->moveRange;
    aura = EffectShow::AtPoint(AuraName(), unit, EffectShow::CellPosition(unit), EffectShow::Model(unit), true, 10, -1);
    EffectShow::Sound(SoundName(), 0.35f);
}

pravix::Routine HobbleEffect::EndRoutine()
{
    if (TessalyEngine::Object::IsAlive(unit))
        unit->moveRange += moveRemoved;
    moveRemoved = 0;
    EffectShow::Remove(aura);
    return UnitEffectBase::EndRoutine();
}
} // namespace Game
