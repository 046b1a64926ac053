#include "managed/game/actions/QuakeSummonListAction.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/CloseSummonAction.h"
#include "managed/game/actions/RowQuakeSummonActionSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(QuakeSummonListAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine QuakeSummonListAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield StartCoroutine(RowQuakeSummonActionSteps::StompWindUp(this, kReactionId).Get());
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> struck =
        GameStateHub::Instance()->FindUnitsInSquare(0, 4, targetCell.x, targetCell.y);
    for (int32_t i = 0; i < struck->Count(); i++)
        RowQuakeSummonActionSteps::Shake(this, (*struck)[i], knockbackCells, Steps::DamageRoll(this, damageFactor));
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.3f);
    Steps::Animation(this, CloseSummonAction::CastAnimation(), true);
    co_yield Steps::WaitForEnd(this);
    Steps::Sound(SummonSound(), 0.35f, 1.0f, 0);
    pravix::Ref<pravix::List<int32_t>> indices = summonIndices;
    for (int32_t i = 0; i < indices->Count(); i++)
    {
        co_yield StartCoroutine(MakeSummonNearRoutine((*indices)[i], false, RollScatterPoint(-6, 7, -6, 7)).Get());
        co_yield Steps::WaitSeconds(0.3f);
    }
}
} // namespace Game
