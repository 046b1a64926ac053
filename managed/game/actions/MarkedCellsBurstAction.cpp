#include "managed/game/actions/MarkedCellsBurstAction.h"

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(MarkedCellsBurstAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine MarkedCellsBurstAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, SkillPose(), true);
    co_yield ActionSteps::WaitForFrame(this, 6);
    ActionSteps::Sound(BurstSound(), 0.6f, 1.0f, 0.15f);
    pravix::Ref<GridUnit> unit = owner;
    pravix::Ref<CellList> cells = unit->targetCells;
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        pravix::Ref<ActionResolver> struck = ActionSteps::OccupantAt((*cells)[i]);
        ActionSteps::HurtEffectAt(struck);
        ActionSteps::Strike(this, struck, ActionSteps::DamageRoll(this, power), unit.Get());
        ActionSteps::Knockback(this, struck, knockbackCells);
    }
    co_yield ActionSteps::WaitSeconds(0.5f);
    co_yield ActionSteps::WaitForEnd(this);
}
} // namespace Game
