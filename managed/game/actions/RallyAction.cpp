#include "managed/game/actions/RallyAction.h"

#include "Platform/Pravix/Array.h"
#include "managed/engine/Color.h"
#include "managed/engine/Debug.h"
#include "managed/engine/TypedComponentQueries.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(RallyAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine RallyAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    pravix::Ref<GridUnit> unit = owner;
    if (auto* afflicted = unit->GetComponent<TimedEffectA>())
        co_yield SupportSteps::EndEffect(this, afflicted);
    if (auto* vulnerable = unit->GetComponent<VulnerableEffect>())
        co_yield SupportSteps::EndEffect(this, vulnerable);
    ActionSteps::Animation(this, CastAnimation(), true);
    ActionSteps::Sound(CastSound(), 0.6f, 1.0f, 0);
    GameGenerics::ForwardCallFalse<TimedEffectB>(unit->GetInfo(), 0, kEffectTurns)->factor = effectFactorB;
    GameGenerics::ForwardCallTrue<TimedEffectC>(unit->GetInfo(), 0, kEffectTurns)->powerScale = effectFactorC;
    co_yield ActionSteps::WaitSeconds(0.2f);
}
} // namespace Game
