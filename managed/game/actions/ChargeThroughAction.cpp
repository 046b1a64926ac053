#include "managed/game/actions/ChargeThroughAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/LineChargeSteps.h"
#include "managed/game/actions/LineScan.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(ChargeThroughAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine ChargeThroughAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    co_yield Steps::FacingReaction(this, 48);
    Steps::Animation(this, CastAnimation(), true);
    Steps::Sound(CastSound(), 0.62f, 1.0f, 0);
    Steps::Turn(this);
    co_yield Steps::WaitForEnd(this);
    Steps::LoopingAnimation(this, RunAnimation(), true);
    Steps::LoopingSoundGuard run;
    run.source = Steps::LoopingSound(RunSound(), 0.35f, 0, false);
    targetCell = LineScan::Landing(ActionSteps::CellOf(unit), targetCell, chargeRange);
    const LineScan scan = LineScan::Run(unit->GetGroup(), ActionSteps::CellOf(unit), targetCell);
    co_yield LineChargeSteps::WalkTo(this, scan.stop);
    for (int32_t i = 0; i < scan.struck->Count(); i++)
    {
        pravix::Ref<ActionResolver> struck = (*scan.struck)[i];
        Steps::NumberedVoice(StrikeNames::SlashSoundPrefix(), 4, 0.4f, 1.0f, 0);
        Steps::HurtEffectAt(struck);
        Steps::Strike(this, struck, Steps::DamageRoll(this, damageFactor), owner);
        co_yield Steps::WaitSeconds(0.01f);
    }
    unit->TakeCell(scan.stop);
    run.Stop();
    co_yield Steps::PlayToEnd(this, LandingAnimation(), LandingSound(), 0.4f, 0);
    co_yield Steps::WaitSeconds(0.5f);
}
} // namespace Game
