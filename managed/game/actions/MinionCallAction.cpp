#include "managed/game/actions/MinionCallAction.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/QuakeSwarmAction.h"
#include "managed/game/actions/SquadSummonActionSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(MinionCallAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine MinionCallAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, kReactionId);
    for (int32_t n = 0; n < kCalls; n++)
    {
        const TessalyEngine::Vector2 point = RollScatterPoint(-7, 8, -4, 5);
        Steps::Sound(CallSound(), 0.25f, 1.0f, 0.6f);
        co_yield StartCoroutine(MakeSummonNearRoutine(QuakeSwarmAction::kSwarmKind, true, point).Get());
    }
    SwarmEffect* guard = SquadSummonActionSteps::GuardCaller(this);
    guard->evasionBonus = effectSettingA;
    guard->counterBonus = effectSettingB;
    co_yield Steps::WaitSeconds(0.5f);
}
} // namespace Game
