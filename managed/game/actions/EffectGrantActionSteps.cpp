#include "managed/game/actions/EffectGrantActionSteps.h"

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
namespace EffectGrantActionSteps
{
GridUnit* Acting(ActionScriptBase* action)
{
    return action->owner.Get();
}
} // namespace EffectGrantActionSteps
} // namespace Game
