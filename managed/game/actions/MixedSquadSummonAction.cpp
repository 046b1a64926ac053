#include "managed/game/actions/MixedSquadSummonAction.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(MixedSquadSummonAction, Game::SquadSummonAction) {}

namespace Game
{
MixedSquadSummonAction::MixedSquadSummonAction()
{
    summonKinds = pravix::Array<int32_t>::From({23, 23, 23, 23});
}

pravix::Routine MixedSquadSummonAction::MakeActionRoutine(StrikeRecord*)
{
    return SummonSquad(
        [](SquadSummonAction* squad)
        {
            pravix::Ref<pravix::Array<int32_t>> kinds = static_cast<MixedSquadSummonAction*>(squad)->summonKinds;
            return (*kinds)[TessalyEngine::Random::Range(0, kinds->Length())];
        });
}
} // namespace Game
