#include "managed/game/actions/SummonPackAction.h"

#include <cmath>

#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(SummonPackAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SummonPackAction::MakeActionRoutine(StrikeRecord*)
{
    AimAtFreeCell();
    Steps::Animation(this, CastAnimation(), true);
    Steps::Sound(PackSound(), 0.2f, 1.0f, 0.12f);
    Steps::Sound(SecondPackSound(), 0.6f, 1.0f, 0.78f);
    for (int32_t n = 0; n < packSize; n++)
    {
        co_yield StartCoroutine(MakeSummonNearRoutine(packContentIndex, false, RollScatterPoint(-8, 9, -1, 2)).Get());
        co_yield Steps::WaitSeconds(0.3f);
    }
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.4f);
}
} // namespace Game
