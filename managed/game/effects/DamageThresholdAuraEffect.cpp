#include "managed/game/effects/DamageThresholdAuraEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectReactions.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/DirectGoalRules.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(DamageThresholdAuraEffect, Game::DamageThresholdEffect) {}

namespace Game
{
void DamageThresholdAuraEffect::Fire()
{
    if (unit->actions != nullptr && unit->actions->Count() > 0)
        (*unit->actions)[0]->cooldown = 0;
    // A unit without a computer logic has no preset action to play; the rest still holds.
    if (UnitAI* ai = GetComponent<UnitAI>())
        ai->usePreferredAction = true;
    CompleteFirstStageGoal<EffectTriggerRule>();
}
} // namespace Game
