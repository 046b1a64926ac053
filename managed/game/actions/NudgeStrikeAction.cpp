#include "managed/game/actions/NudgeStrikeAction.h"

#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StandardStrikeAction.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(NudgeStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine NudgeStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Sound(CastSound(), 0.6f, 1.0f, 0);
    Steps::Animation(this, StrikeNames::CastAnimation(), true);
    co_yield Steps::WaitForFrame(this, 10);
    pravix::Ref<ActionResolver> target = strike->target;
    Steps::HurtEffectAt(target);
    Steps::Strike(this, target, Steps::DamageRoll(this, damageFactor), owner);
    co_yield Steps::Knockback(this, target, knockbackCells);
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
