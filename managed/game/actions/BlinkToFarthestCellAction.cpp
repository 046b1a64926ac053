#include "managed/game/actions/BlinkToFarthestCellAction.h"

#include "Platform/Pravix/Array.h"
#include "managed/engine/Random.h"
#include "managed/engine/TypedComponentQueries.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/ReversalComponent.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(BlinkToFarthestCellAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine BlinkToFarthestCellAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::WaitForEnd(this);
    targetCell = SupportSteps::FarthestTargetCell(this);
    pravix::Ref<GridUnit> unit = owner;
    ActionSteps::Turn(this);
    ActionSteps::Animation(this, FirstBlink(), false);
    ActionSteps::Sound(FirstBlinkSound(), 0.6f, 1.0f, 0.43f);
    co_yield ActionSteps::WaitForEnd(this);
    co_yield SupportSteps::MakeReappearRoutine(this, unit, targetCell);
    ActionSteps::Sound(SecondBlinkSound(), 0.6f, 1.0f, 0.2f);
    ActionSteps::Animation(this, SecondBlink(), true);
    co_yield ActionSteps::WaitForEnd(this);
    unit->moved = true;
    co_yield ActionSteps::WaitSeconds(0.4f);
}
} // namespace Game
