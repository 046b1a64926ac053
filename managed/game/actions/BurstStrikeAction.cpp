#include "managed/game/actions/BurstStrikeAction.h"

#include <string>

#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(BurstStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using ResolverList = pravix::List<pravix::Ref<ActionResolver>>;
} // namespace

pravix::Routine BurstStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    co_yield Steps::WindUp(this, StrikeNames::ActionAnimation(), CastSound(), 0.6f, 0.1f, 12);
    pravix::Ref<ResolverList> targets =
        GameStateHub::Instance()->FindUnitsInSquare(kBurstGroup, 1, targetCell.x, targetCell.y);
    targets->Insert(0, Steps::LookUpTarget(this));
    for (int32_t i = 0; i < targets->Count(); i++)
    {
        pravix::Ref<ActionResolver> target = (*targets)[i];
        Steps::PlacedHurtEffect(target, 0.03f, target->GetUnitDepth() + 1);
        co_yield Steps::Strike(this, target, Steps::DamageRoll(this, damageFactor), owner);
    }
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.1f);
}
} // namespace Game
