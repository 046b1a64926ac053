#include "managed/game/actions/StrikeAndWeakenAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BurdenStrikeNames.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(StrikeAndWeakenAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine StrikeAndWeakenAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, BurdenStrikeNames::JabAnimation(), true);
    Steps::Sound(FirstSound(), 0.7f, 1.0f, 0.55f);
    Steps::Sound(SecondSound(), 0.7f, 1.0f, 0.65f);
    co_yield Steps::WaitForFrame(this, 6);
    pravix::Ref<ActionResolver> target = strike->target;
    const bool hit = !strike->dodged;
    co_yield StartCoroutine(Steps::EvadableBlow(this, strike, damageFactor, 1, owner).Get());
    if (hit)
        AttachTimedEffect<StrikeAfterEffect>("StrikeAfterEffect", true, target,
                                             pravix::Ref<GridUnit>(owner)->GetGroup(), effectTurns)
            ->factor = effectFactor;
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
