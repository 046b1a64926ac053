#include "managed/game/actions/WideSummonAction.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/CloseSummonAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(WideSummonAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine WideSummonAction::MakeActionRoutine(StrikeRecord*)
{
    AimAtFreeCell();
    Steps::Animation(this, CloseSummonAction::CastAnimation(), true);
    Steps::Sound(CastSound(), 0.35f, 1.0f, 0);
    co_yield Steps::WaitSeconds(0.1f);
    for (int32_t n = 0; n < summonCount; n++)
        co_yield StartCoroutine(MakeSummonNearRoutine(kSummonIndex, false, RollScatterPoint(-6, 7, -1, 2)).Get());
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.4f);
}
} // namespace Game
