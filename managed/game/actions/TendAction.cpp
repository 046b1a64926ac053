#include "managed/game/actions/TendAction.h"

#include "Platform/Pravix/Array.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/engine/TypedComponentQueries.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/HealRevivalActionSteps.h"
#include "managed/game/actions/ReversalComponent.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(TendAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine TendAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    co_yield ActionSteps::WindUp(this, SpellAnimation(), CastSound(), 0.6f, 0.6f, kHealFrame);
    co_yield StartCoroutine(HealRevivalActionSteps::TendHeal(this, summonedHealFraction, otherHealFraction).Get());
    co_yield ActionSteps::WaitForEnd(this);
}
} // namespace Game
