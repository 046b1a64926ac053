#include "managed/game/actions/SelfBurdenAction.h"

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

GAME_CLASS(SelfBurdenAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SelfBurdenAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, kReactionId);
    co_yield SelfEffectActionSteps::Cast(this, SupportSteps::ActionAnimation(), CastSound(), 0.7f, 0.64f);
    AttachTimedEffect<BurdenSelfEffect>("BurdenSelfEffect", true, SelfEffectActionSteps::OwnInfo(this),
                                        SelfEffectActionSteps::OwnGroup(this), 1);
    co_yield Steps::WaitSeconds(0.1f);
}
} // namespace Game
