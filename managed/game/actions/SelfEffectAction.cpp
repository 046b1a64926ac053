#include "managed/game/actions/SelfEffectAction.h"

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/EffectGrantActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(SelfEffectAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SelfEffectAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::PlayToEnd(this, AttackAnimation(), EmpowerSound(), 0.6f, 0.78f);
    GridUnit* unit = EffectGrantActionSteps::Acting(this);
    AttachTimedEffect<TimedEffectH>("TimedEffectH", false, unit->GetInfo(), unit->GetGroup(), effectTurns)->factor =
        effectFactor;
    co_yield ActionSteps::WaitSeconds(1.0f);
}
} // namespace Game
