#include "managed/game/actions/BoostHealStanceActionSteps.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/KillRewardStanceEffect.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"

namespace Game
{
namespace BoostHealStanceActionSteps
{
ActionResolver* OwnResolver(ActionScriptBase* action)
{
    pravix::Ref<GridUnit> unit = action->owner;
    return ActionSteps::OccupantAt(TessalyEngine::Vector2(unit->cellX, unit->cellY));
}

int32_t GroupOf(ActionScriptBase* action)
{
    return pravix::Ref<GridUnit>(action->owner)->GetGroup();
}

void Boost(ActionScriptBase* action, ActionResolver* on, int32_t turns, float factor)
{
    AttachTimedEffect<RecoveryBoostEffect>("RecoveryBoostEffect", false, on, GroupOf(action), turns)->factor = factor;
}
} // namespace BoostHealStanceActionSteps
} // namespace Game
