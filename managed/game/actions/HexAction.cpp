#include "managed/game/actions/HexAction.h"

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

GAME_CLASS(HexAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine HexAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::FacingReaction(this, kReactionId);
    ActionSteps::Animation(this, BoostWindUpAnimation(), true);
    ActionSteps::Sound(OwnSound(), 0.6f, 1.0f, 0.22f);
    AttachTimedEffect<HexEffect>("HexEffect", true, ActionSteps::LookUpTarget(this),
                                 BoostHealStanceActionSteps::GroupOf(this), effectTurns)
        ->factor = effectFactor;
    co_yield ActionSteps::WaitForEnd(this);
}
} // namespace Game
