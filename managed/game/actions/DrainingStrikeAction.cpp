#include "managed/game/actions/DrainingStrikeAction.h"

#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/KnockbackStrikeSteps.h"
#include "managed/game/actions/StandardStrikeAction.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(DrainingStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine DrainingStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    Steps::Animation(this, KnockbackStrikeSteps::StrikeAnimation(), true);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    co_yield Steps::WaitForNamedFrame(this, HitFrame());
    Steps::PlacedHurtEffect(target, 0.03f, target->GetUnitDepth() + 1);
    Steps::Strike(this, target, TessalyEngine::Random::Range(damageMin, damageMax), owner);
    co_yield Steps::Knockback(this, target, knockbackCells);
    pravix::Ref<GridUnit> drained = target->GetComponent<GridUnit>();
    // A unit without an action list has nothing to drain.
    if (!TessalyEngine::Object::IsAlive(drained) || drained->actions.Get() == nullptr)
        co_return;
    for (int32_t i = 0; i < drained->actions->Count(); i++)
        (*drained->actions)[i]->charge -= chargeDrain;
}
} // namespace Game
