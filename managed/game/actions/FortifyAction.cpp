#include "managed/game/actions/FortifyAction.h"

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

GAME_CLASS(FortifyAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine FortifyAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<ActionResolver> own = BoostHealStanceActionSteps::OwnResolver(this);
    ActionSteps::Animation(this, OwnAnimation(), false);
    co_yield ActionSteps::WaitForEnd(this);
    AttachTimedEffect<FortifyGuardEffect>("FortifyGuardEffect", false, own, BoostHealStanceActionSteps::GroupOf(this),
                                          effectTurns);
    BoostHealStanceActionSteps::Boost(this, own, effectTurns, effectFactor);
    co_yield ActionSteps::WaitSeconds(1.0f);
    ActionSteps::Animation(this, SpriteView::IdleName(), true);
}
} // namespace Game
