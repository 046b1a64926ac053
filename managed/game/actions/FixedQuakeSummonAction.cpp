#include "managed/game/actions/FixedQuakeSummonAction.h"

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

GAME_CLASS(FixedQuakeSummonAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using ResolverList = pravix::List<pravix::Ref<ActionResolver>>;
} // namespace

pravix::Routine FixedQuakeSummonAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::WindUp(this, QuakeSwarmAction::QuakeAnimation(), QuakeSwarmAction::QuakeSound(), 0.4f, 0.11f, 5);
    Steps::Sound(ImpactSound(), 0.5f, 1.0f, 0);
    // All in this frame, the amount fixed by the action's bounds whatever the unit's attack.
    pravix::Ref<ResolverList> struck = SquadSummonActionSteps::PartyAroundTarget(this);
    for (int32_t i = 0; i < struck->Count(); i++)
    {
        pravix::Ref<ActionResolver> target = (*struck)[i];
        SquadSummonActionSteps::NumberedEffect(QuakeEffect(), target);
        Steps::Knockback(this, target, knockbackCells);
        Steps::Strike(this, target, TessalyEngine::Random::Range(quakeMin, quakeMax), pravix::Ref<GridUnit>(owner));
    }
    for (int32_t n = 0; n < 4; n++)
        co_yield StartCoroutine(MakeSummonNearRoutine(kSummonKind, false, RollScatterPoint(-2, 3, -2, 3)).Get());
    co_yield Steps::WaitSeconds(1.0f);
}
} // namespace Game
