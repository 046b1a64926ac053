#include "managed/game/actions/AreaFactorAfflictAction.h"

#include <string>
#include <vector>

#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossLineAreaActionSteps.h"
#include "managed/game/actions/BossStepNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(AreaFactorAfflictAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using Steps = ActionSteps;
using TessalyEngine::Vector2;
} // namespace

pravix::Routine AreaFactorAfflictAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield StartCoroutine(BossLineAreaActionSteps::BossAreaOpening(this, 119, AreaAnimation()).Get());
    pravix::Ref<pravix::List<Vector2>> cells = pravix::Ref<GridUnit>(owner)->targetCells;
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        pravix::Ref<ActionResolver> unit = Steps::OccupantAt((*cells)[i]);
        co_yield StartCoroutine(BossLineAreaActionSteps::BossHitAndPush(this, unit, power, knockbackCells).Get());
        auto* effect = AttachTimedEffect<FactorAffliction>("FactorAffliction", true, unit,
                                                           BossLineAreaActionSteps::ActorGroup(this), effectTurns);
        pravix::Ref<FactorAffliction>(effect)->powerScale = effectFactor;
    }
    co_yield Steps::WaitForEnd(this);
    Steps::ClearAiWeights(this);
}
} // namespace Game
