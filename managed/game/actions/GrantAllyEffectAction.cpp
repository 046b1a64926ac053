#include "managed/game/actions/GrantAllyEffectAction.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Mathf.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/ReactionTexts.h"
#include "managed/game/actions/SelfEffectActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/uitoolkit/widgets/KitePivot.h"

GAME_CLASS(GrantAllyEffectAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine GrantAllyEffectAction::MakeActionRoutine(StrikeRecord* strike)
{
    pravix::Ref<ActionResolver> ally = strike->target;
    co_yield Steps::SpokenReaction(this, kReactionId);
    co_yield SelfEffectActionSteps::Cast(this, SupportSteps::ActionAnimation(), CastSound(), 0.5f, 0.32f);
    Steps::EffectAt(GrantEffect(), ally, EffectAnchor::kJustAbove, KitePivot::kCenter);
    AttachTimedEffect<AllyGrantEffect>("AllyGrantEffect", false, ally, SelfEffectActionSteps::OwnGroup(this),
                                       effectTurns)
        ->factor = effectFactor;
    co_yield Steps::WaitSeconds(0.4f);
}
} // namespace Game
