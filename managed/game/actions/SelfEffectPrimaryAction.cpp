#include "managed/game/actions/SelfEffectPrimaryAction.h"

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

GAME_CLASS(SelfEffectPrimaryAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SelfEffectPrimaryAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, kReactionId);
    co_yield SelfEffectActionSteps::Cast(this, CastAnimation(), CastSound(), 0.7f, 0.38f);
    AttachTimedEffect<PrimarySelfEffect>("PrimarySelfEffect", false, SelfEffectActionSteps::OwnInfo(this),
                                         SelfEffectActionSteps::OwnGroup(this), effectTurns);
    co_yield Steps::WaitSeconds(0.1f);
}
} // namespace Game
