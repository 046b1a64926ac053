#include "managed/game/actions/SummonMoveActionSteps.h"

#include <optional>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/PullTargetAction.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BattleRecord.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

namespace Game
{
namespace SummonMoveActionSteps
{
using TessalyEngine::Vector3;

void Hook(ActionResolver* targetArgument)
{
    pravix::Ref<ActionResolver> target = targetArgument;
    TessalyEngine::Transform* at = target->GetTransform();
    const Vector3 position = at->GetPosition();
    Steps::Note([&] { return "hook on " + Steps::NameOf(target); });
    EffectSpawner::Instance()->SpawnSpriteEffect(PullTargetAction::HookEffect(), target->GetUnitDepth() - 1, at, false,
                                                 Steps::kFramesPerSecond, KitePivot::kCenter, nullptr, position.x,
                                                 position.y + 0.02f, 0, 0, true);
}
} // namespace SummonMoveActionSteps
} // namespace Game
