#include "managed/game/actions/DashThroughAction.h"

#include <cstdint>
#include <string>

#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/LineChargeSteps.h"
#include "managed/game/actions/LineScan.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(DashThroughAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine DashThroughAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    co_yield Steps::FacingReaction(this, 141);
    Steps::LoopingAnimation(this, CastAnimation(), true);
    Steps::Sound(CastSound(), 0.7f, 1.0f, 0.14f);
    co_yield Steps::WaitForEnd(this);
    Steps::LoopingAnimation(this, RunAnimation(), false);
    const LineScan scan = LineScan::Run(unit->GetGroup(), ActionSteps::CellOf(unit), targetCell);
    co_yield LineChargeSteps::WalkTo(this, scan.stop);
    for (int32_t i = 0; i < scan.struck->Count(); i++)
    {
        pravix::Ref<ActionResolver> struck = (*scan.struck)[i];
        Steps::HurtEffectAt(struck);
        Steps::Strike(this, struck, Steps::ScaledRoll(this, damageFactor), owner);
        co_yield Steps::WaitSeconds(0.01f);
    }
    unit->TakeCell(scan.stop);
    Steps::Animation(this, StrikeNames::FinishAnimation(), true);
    co_yield Steps::WaitSeconds(0.5f);
}
} // namespace Game
