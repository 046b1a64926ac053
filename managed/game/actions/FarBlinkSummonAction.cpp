#include "managed/game/actions/FarBlinkSummonAction.h"

#include <cmath>
#include <cstdint>

#include "managed/engine/Random.h"
#include "managed/engine/Vector2.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/FormationSummonActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/SummonBlinkAction.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(FarBlinkSummonAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

pravix::Routine FarBlinkSummonAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    GridUnit::FaceTowardCell(unit, targetCell.x, targetCell.y);
    AimAtFreeCell();
    for (int32_t n = 0; n < 2; n++)
    {
        co_yield StartCoroutine(MakeSummonNearRoutine(22, false, Vector2(unit->cellX, unit->cellY)).Get());
        co_yield Steps::WaitSeconds(0.5f);
    }
    co_yield Steps::SpokenReaction(this, SummonBlinkAction::kReactionId);
    co_yield StartCoroutine(FormationSummonActionSteps::ComputerBlink(this, 0.6f, true).Get());
}
} // namespace Game
