#include "managed/game/actions/BriskTendAction.h"

#include "Platform/Pravix/Array.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/engine/TypedComponentQueries.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/HealRevivalActionSteps.h"
#include "managed/game/actions/ReversalComponent.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TendAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(BriskTendAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine BriskTendAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::FacingReaction(this, kReactionId);
    co_yield ActionSteps::PlayToEnd(this, TendAction::SpellAnimation(), TendAction::MendSound(), 0.7f, 0.35f);
    co_yield StartCoroutine(HealRevivalActionSteps::TendHeal(this, summonedHealFraction, otherHealFraction).Get());
}
} // namespace Game
