#include "managed/game/effects/DamageThresholdResetEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectRoles.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(DamageThresholdResetEffect, Game::DamageThresholdEffect) {}

namespace Game
{
void DamageThresholdResetEffect::Fire()
{
    for (int32_t i = 0; unit->actions != nullptr && i < unit->actions->Count(); i++)
        if ((*unit->actions)[i]->GetClass() == EffectRoles::ResetActionClass())
            (*unit->actions)[i]->cooldown = 0;
    UnitAI* ai = GetComponent<UnitAI>();
    if (ai == nullptr)
        return;
    if (ai->actionWeights != nullptr && ai->actionWeights->Length() >= 2)
        ai->actionWeights->Data()[1]->weight = 0;
    if (ai->extraWeights->Count() > 0)
        (*ai->extraWeights)[0]->weight = 0;
}
} // namespace Game
