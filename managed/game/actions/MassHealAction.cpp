#include "managed/game/actions/MassHealAction.h"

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

GAME_CLASS(MassHealAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine MassHealAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    co_yield ActionSteps::PlayToEnd(this, OwnAnimation(), OwnSound(), 0.7f, 0.4f);
    pravix::Ref<CellList> cells = MarkedCells();
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        pravix::Ref<ActionResolver> healed = ActionSteps::OccupantAt((*cells)[i]);
        co_yield SupportSteps::Resolve(this, healed, SupportSteps::HealAmount(healed, kHealShare));
        BoostHealStanceActionSteps::Boost(this, healed, kEffectTurns, kEffectFactor);
    }
    co_yield ActionSteps::WaitSeconds(1.0f);
}
} // namespace Game
