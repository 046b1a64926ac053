#include "managed/game/actions/SecondWindAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BoostHealStanceActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/KillRewardStanceEffect.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(SecondWindAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SecondWindAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    pravix::Ref<ActionResolver> own = BoostHealStanceActionSteps::OwnResolver(this);
    ActionSteps::Sound(OwnSound(), 0.7f, 1.0f, 0.2f);
    ActionSteps::Animation(this, OwnAnimation(), true);
    co_yield ActionSteps::WaitForEnd(this);
    co_yield SupportSteps::Resolve(this, own, SupportSteps::HealAmount(own, healFactor));
    BoostHealStanceActionSteps::Boost(this, own, effectTurns, effectFactor);
    co_yield ActionSteps::WaitSeconds(1.0f);
}
} // namespace Game
