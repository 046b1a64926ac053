#include "managed/game/actions/BasicStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossStepNames.h"
#include "managed/game/actions/BossStrikeSupportActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(BasicStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine BasicStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Sound(StrikeSound(), 0.6f, 1.0f, 0.23f);
    Steps::Animation(this, BossStepNames::SkillAnimation(), true);
    co_yield Steps::WaitForFrame(this, 1);
    co_yield StartCoroutine(BossStrikeSupportActionSteps::BossStrikeHit(
                                this, strike, power, true, true, BossStrikeSupportActionSteps::kStrikeWithoutPush)
                                .Get());
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
