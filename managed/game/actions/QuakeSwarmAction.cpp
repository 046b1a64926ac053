#include "managed/game/actions/QuakeSwarmAction.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SquadSummonActionSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(QuakeSwarmAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using ResolverList = pravix::List<pravix::Ref<ActionResolver>>;
} // namespace

pravix::Routine QuakeSwarmAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::WindUp(this, QuakeAnimation(), QuakeSound(), 0.4f, 0.11f, 5);
    pravix::Ref<ResolverList> struck = SquadSummonActionSteps::PartyAroundTarget(this);
    Steps::Sound(RumbleSound(), 0.5f, 1.0f, 0);
    for (int32_t i = 0; i < struck->Count(); i++)
    {
        pravix::Ref<ActionResolver> target = (*struck)[i];
        SquadSummonActionSteps::NumberedEffect(CrackPrefix(), target);
        co_yield Steps::WaitSeconds(0.1f);
        Steps::Knockback(this, target, knockbackCells);
        Steps::Strike(this, target, Steps::DamageRoll(this, power), pravix::Ref<GridUnit>(owner));
        co_yield Steps::WaitSeconds(0.1f);
    }
    co_yield Steps::WaitSeconds(1.0f);
    for (int32_t n = 0; n < 9; n++)
    {
        const TessalyEngine::Vector2 point = RollScatterPoint(-9, 10, -4, 5);
        Steps::Sound(SummonSound(), 0.3f, 1.0f, 0);
        co_yield StartCoroutine(MakeSummonNearRoutine(kSwarmKind, true, point).Get());
    }
    SquadSummonActionSteps::GuardCaller(this);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.5f);
}
} // namespace Game
