#include "managed/game/actions/SnapKnockStrikeAction.h"

#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/KnockbackStrikeSteps.h"
#include "managed/game/actions/StandardStrikeAction.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(SnapKnockStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SnapKnockStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    co_yield Steps::WindUp(this, KnockbackStrikeSteps::StrikeAnimation(), StrikeNames::HeavyStrikeSound(), 0.54f, 0.7f,
                           6);
    pravix::Ref<ActionResolver> target = strike->target;
    if (strike->dodged)
    {
        co_yield Steps::Evade(this, target);
        co_return;
    }
    Steps::HurtEffectAt(target);
    Steps::Strike(this, target, Steps::DamageRoll(this, damageFactor), this);
    co_yield Steps::Knockback(this, target, knockbackCells);
}
} // namespace Game
