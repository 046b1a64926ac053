#include "managed/game/actions/HordeSummonAction.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/CloseSummonAction.h"
#include "managed/game/actions/SummonActionSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(HordeSummonAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine HordeSummonAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, kReactionId);
    co_yield Steps::PlayToEnd(this, CloseSummonAction::CastAnimation(), CastSound(), 0.53f, 0.29f);
    for (int32_t n = 0; n < summonCount; n++)
    {
        const TessalyEngine::Vector2 point = RollScatterPoint(-7, 8, -4, 5);
        Steps::Sound(ArrivalSound(), 0.45f, 1.0f, 0.29f);
        co_yield StartCoroutine(MakeSummonNearRoutine(kSummonIndex, true, point).Get());
    }
    SummonActionSteps::GuardOwner(this)->flatBonus = effectParam;
    co_yield Steps::WaitSeconds(0.5f);
}
} // namespace Game
