#pragma once
#include <cstdint>

#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StandardStrikeAction.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

namespace Game
{
// Strikes on the one unit of the target cell that end pushing it, and the bonus lunge. Far, Long and Snap
// honour the dodge.
namespace KnockbackStrikeSteps
{
pravix::String* StrikeAnimation();
} // namespace KnockbackStrikeSteps
} // namespace Game
