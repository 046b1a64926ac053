#include "managed/game/actions/EmpowerAction.h"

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

GAME_CLASS(EmpowerAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine EmpowerAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::PlayToEnd(this, BoostWindUpAnimation(), OwnSound(), 0.52f, 0.16f);
    EmpowermentEffect* effect =
        AttachTimedEffect<EmpowermentEffect>("EmpowermentEffect", false, ActionSteps::LookUpTarget(this),
                                             BoostHealStanceActionSteps::GroupOf(this), effectTurns);
    effect->powerScale = effectFactor;
    effect->moveBonus = effectValue;
}
} // namespace Game
