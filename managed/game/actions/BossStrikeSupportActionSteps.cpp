#include "managed/game/actions/BossStrikeSupportActionSteps.h"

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

namespace Game
{
namespace BossStrikeSupportActionSteps
{

pravix::Routine BossStrikeHit(ActionScriptBase* action, StrikeRecord* strike, float power, bool testsDodge,
                              bool waitsHit, int32_t knockback)
{
    pravix::Ref<ActionResolver> target = strike->target;
    if (testsDodge && strike->dodged)
    {
        co_yield Steps::Evade(action, target);
        co_return;
    }
    Steps::HurtEffectAt(target);
    TessalyEngine::Coroutine* hit = Steps::Strike(action, target, Steps::DamageRoll(action, power), action->owner);
    if (waitsHit)
        co_yield hit;
    if (knockback != kStrikeWithoutPush)
        co_yield Steps::Knockback(action, target, knockback);
}
} // namespace BossStrikeSupportActionSteps
} // namespace Game
