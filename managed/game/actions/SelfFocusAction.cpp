#include "managed/game/actions/SelfFocusAction.h"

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

GAME_CLASS(SelfFocusAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SelfFocusAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield SelfEffectActionSteps::Cast(this, SupportSteps::ActionAnimation(), nullptr, 0, 0);
    AttachTimedEffect<FocusSelfEffect>("FocusSelfEffect", false, SelfEffectActionSteps::OwnInfo(this),
                                       SelfEffectActionSteps::OwnGroup(this), effectTurns)
        ->factor = effectFactor;
    co_yield Steps::WaitSeconds(0.2f);
}
} // namespace Game
