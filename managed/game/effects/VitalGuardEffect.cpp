#include "managed/game/effects/VitalGuardEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(VitalGuardEffect, Game::UnitEffectBase) {}

namespace Game
{
void VitalGuardEffect::Start()
{
    guardedUnit = GetComponent<GridUnit>();
    ActionResolver* info = guardedUnit->GetInfo();
    defenceAdded =
        TruncateToInt(static_cast<float>(info->defence) + static_cast<float>(info->maxHealth) * kHealthShare) -
        info->defence;
    info->defence += defenceAdded;
    StartCoroutine(Visual().Show(guardedUnit, nullptr).Get());
}

pravix::Routine VitalGuardEffect::EndRoutine()
{
    if (TessalyEngine::Object::IsAlive(guardedUnit))
        guardedUnit->GetInfo()->defence -= defenceAdded;
    defenceAdded = 0;
    return UnitEffectBase::EndRoutine();
}
} // namespace Game
