#include "managed/game/actions/QuickHitAction.h"

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/MarkBurstHitActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(QuickHitAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine QuickHitAction::MakeActionRoutine(StrikeRecord* strike)
{
    co_yield ActionSteps::WindUp(this, AttackPoseAnimation(), QuickHitSound(), 0.7f, 0.55f, 5);
    co_yield StartCoroutine(ActionSteps::EvadableStrike(this, strike, power).Get());
    co_yield ActionSteps::WaitForEnd(this);
}
} // namespace Game
