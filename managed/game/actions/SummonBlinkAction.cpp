#include "managed/game/actions/SummonBlinkAction.h"

#include <cmath>

#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/FormationSummonActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(SummonBlinkAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SummonBlinkAction::MakeActionRoutine(StrikeRecord*)
{
    AimAtFreeCell();
    for (int32_t n = 0; n < 2; n++)
        co_yield StartCoroutine(MakeSummonNearRoutine(23, false, RollScatterPoint(-2, 3, -2, 3)).Get());
    GridUnit::FaceTowardCell(pravix::Ref<GridUnit>(owner), targetCell.x, targetCell.y);
    co_yield Steps::SpokenReaction(this, kReactionId);
    co_yield StartCoroutine(FormationSummonActionSteps::ComputerBlink(this, 0.7f, false).Get());
}
} // namespace Game
