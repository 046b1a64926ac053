#include "managed/game/actions/StrikeAndScatterAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BurdenStrikeSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(StrikeAndScatterAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine StrikeAndScatterAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, 135);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    co_yield Steps::WindUp(this, CastAnimation(), CastSound(), 0.7f, 0.16f, 5);
    Steps::EffectAt(CastAnimation(), target, EffectAnchor::kCentre, KitePivot::kBottom);
    co_yield Steps::WaitSeconds(0.5f);
    Steps::Strike(this, target, Steps::ScaledRoll(this, damageFactor), owner);
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> scattered =
        GameStateHub::Instance()->FindUnitsInSquare(kScatteredGroup, 1, targetCell.x, targetCell.y);
    for (int32_t i = 0; i < scattered->Count(); i++)
        Steps::Knockback(this, (*scattered)[i], knockbackCells);
    co_yield Steps::WaitForEnd(this);
    BurdenStrikeSteps::Burden(this, effectTurns);
    co_yield Steps::WaitSeconds(0.1f);
}
} // namespace Game
