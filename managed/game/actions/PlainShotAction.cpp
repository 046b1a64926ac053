#include "managed/game/actions/PlainShotAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossStepNames.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(PlainShotAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine PlainShotAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    Steps::Animation(this, BossStepNames::SkillAnimation(), true, kShotFramesPerSecond);
    co_yield Steps::WaitForNamedFrame(this, BossStepNames::CastFrame());
    Steps::PlacedHurtEffect(target, 0.03f, target->GetUnitDepth() + 1);
    Steps::Sound(ShotSound(), 1.0f, 1.0f, 0);
    Steps::Strike(this, target, Steps::PlainRoll(this), owner);
    co_yield Steps::WaitForEnd(this);
    Steps::Animation(this, SpriteView::IdleName(), true);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.05f);
}
} // namespace Game
