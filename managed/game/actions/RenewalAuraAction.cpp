#include "managed/game/actions/RenewalAuraAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(RenewalAuraAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine RenewalAuraAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    co_yield ActionSteps::PlayToEnd(this, RenewalAnimation(), RenewalSound(), 0.7f, 0.11f);
    pravix::Ref<GridUnit> unit = owner;
    pravix::Ref<ActionResolver> own = unit->GetInfo();
    co_yield SupportSteps::Resolve(this, own, SupportSteps::HealAmount(own, healFraction));
    pravix::Ref<CellList> cells = unit->targetCells;
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        GridCell* cell = ActionSteps::CellAt((*cells)[i]);
        // An open marked cell has nobody to draw.
        ActionResolver* marked = cell != nullptr ? cell->GetOccupantInfo() : nullptr;
        if (marked == nullptr)
            continue;
        AttachTimedEffect<RenewalEffect>("RenewalEffect", true, marked, unit->GetGroup(), effectTurns)->provoker = unit;
    }
    co_yield ActionSteps::WaitSeconds(0.5f);
}
} // namespace Game
