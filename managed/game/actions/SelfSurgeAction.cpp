#include "managed/game/actions/SelfSurgeAction.h"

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

GAME_CLASS(SelfSurgeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SelfSurgeAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, kReactionId);
    co_yield SelfEffectActionSteps::Cast(this, CastAnimation(), CastSound(), 0.48f, 0.35f);
    Steps::EffectAt(CastEffect(), SelfEffectActionSteps::OwnInfo(this), EffectAnchor::kJustAbove, KitePivot::kCenter);
    AttachTimedEffect<TimedEffectI>("TimedEffectI", false, SelfEffectActionSteps::OwnInfo(this),
                                    SelfEffectActionSteps::OwnGroup(this), effectTurns)
        ->flatBonus = effectAmount;
    co_yield Steps::WaitSeconds(0.1f);
}
} // namespace Game
