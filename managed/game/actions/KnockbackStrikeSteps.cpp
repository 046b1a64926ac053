#include "managed/game/actions/KnockbackStrikeSteps.h"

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

namespace Game
{
namespace KnockbackStrikeSteps
{
pravix::String* StrikeAnimation()
{
    return StandardStrikeAction::StrikeName();
}
} // namespace KnockbackStrikeSteps
} // namespace Game
