#include "managed/game/actions/SplashStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(SplashStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SplashStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Animation(this, StrikeNames::ActionAnimation(), true);
    Steps::Sound(FirstCastSound(), 0.7f, 1.0f, 0.65f);
    Steps::Sound(SecondCastSound(), 0.7f, 1.0f, 0.77f);
    co_yield Steps::WaitForFrame(this, 7);
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> targets =
        GameStateHub::Instance()->FindUnitsInSquare(kSplashedGroup, 1, targetCell.x, targetCell.y);
    targets->Insert(0, Steps::LookUpTarget(this));
    for (int32_t i = 0; i < targets->Count(); i++)
    {
        pravix::Ref<ActionResolver> target = (*targets)[i];
        Steps::HurtEffectAt(target);
        Steps::Strike(this, target, Steps::DamageRoll(this, damageFactor), owner);
        co_yield Steps::WaitSeconds(0.1f);
    }
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
