#include "managed/game/actions/StanceToggleAction.h"

#include <string>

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

GAME_CLASS(StanceToggleAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine StanceToggleAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<KillRewardStanceEffect> stance = pravix::Ref<GridUnit>(owner)->GetComponent<KillRewardStanceEffect>();
    if (TessalyEngine::Object::IsAlive(stance))
        co_yield ActionSteps::SpokenReaction(this, stance->mode == 1 ? kLeaveHealReactionId : kLeaveChargeReactionId);
    ActionSteps::Sound(OwnSound(), 0.5f, 1.0f, 0.22f);
    if (!TessalyEngine::Object::IsAlive(stance))
        // Ticks in the first part of the cycle whoever holds it, and lasts until something ends it.
        stance = AttachTimedEffect<KillRewardStanceEffect>("KillRewardStanceEffect", false,
                                                           BoostHealStanceActionSteps::OwnResolver(this), 0, -1);
    ActionSteps::Note([] { return std::string("stance toggled"); });
    co_yield StartCoroutine(stance->MakeToggleRoutine().Get());
    co_yield ActionSteps::WaitSeconds(0.1f);
}
} // namespace Game
