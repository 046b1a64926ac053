#include "managed/game/actions/SquadRallyAction.h"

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

GAME_CLASS(SquadRallyAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SquadRallyAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, BoostWindUpAnimation(), true);
    ActionSteps::Sound(OwnSound(), 0.5f, 1.0f, 0.22f);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> rallied =
        GameStateHub::Instance()->FindUnitsInSquare(1, 1, targetCell.x, targetCell.y);
    rallied->Add(target);
    co_yield ActionSteps::WaitForEnd(this);
    // One boost per rallied unit, all on the acting unit.
    for (int32_t i = 0; i < rallied->Count(); i++)
        BoostHealStanceActionSteps::Boost(this, pravix::Ref<GridUnit>(owner)->GetInfo(), effectTurns, effectFactor);
    co_yield ActionSteps::WaitSeconds(0.5f);
}
} // namespace Game
