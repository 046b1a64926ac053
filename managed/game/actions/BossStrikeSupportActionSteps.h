#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/StrikeRecord.h"

namespace Game
{
// The computer side's strikes and support on the one unit of the target cell: four strikes that differ in
// timing, dodge and push, an unscaled shot, an affliction, a mend, and an action that does nothing.
namespace BossStrikeSupportActionSteps
{
constexpr int32_t kStrikeWithoutPush = -1;

// The strikes' hit after their opening: a dodge (when tested) only nudges the target; otherwise the hurt
// effect, the roll resolved (waited or left running) and the push.
pravix::Routine BossStrikeHit(ActionScriptBase* action, StrikeRecord* strike, float power, bool testsDodge,
                              bool waitsHit, int32_t knockback);
} // namespace BossStrikeSupportActionSteps
} // namespace Game
